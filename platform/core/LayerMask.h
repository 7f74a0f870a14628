#pragma once
// Layer masks and the 32 x 32 layer collision matrix, shared by the 2D and the 3D physics. Layers are the
// entity layers 0-31; bit n of a mask stands for layer n.

#include <array>
#include <cstdint>

namespace ms {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// Layer 2, "Ignore Raycast": left out of the default query mask.
inline constexpr int kIgnoreRaycastLayer = 2;
/// What a query sees when the caller gives no mask: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

/// Which pairs of layers collide; symmetric, every pair collides until switched off.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(kAllLayers); }

    bool Collides(int a, int b) const { return (rows_[Index(a)] & LayerBit(b)) != 0; }
    void SetCollides(int a, int b, bool collide) {
        if (collide) {
            rows_[Index(a)] |= LayerBit(b);
            rows_[Index(b)] |= LayerBit(a);
        } else {
            rows_[Index(a)] &= ~LayerBit(b);
            rows_[Index(b)] &= ~LayerBit(a);
        }
    }
    /// The layers that collide with `layer`.
    LayerMask Row(int layer) const { return rows_[Index(layer)]; }

private:
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer) & 31u; }
    std::array<LayerMask, kLayerCount> rows_{};
};

}  // namespace ms
