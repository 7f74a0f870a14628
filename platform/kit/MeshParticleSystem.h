#pragma once
// Many particles drawn as quads of one mesh: the MeshFilter and MeshRenderer on the same entity (added
// when missing) draw every live quad in one call. At most kMaxQuads quads; a full system silently drops
// an add (kNoQuad). A destroyed quad is no longer drawn and its slot is handed to a later add. Quads are
// placed in the entity's local space (world space for an entity at the origin) and show a frame of the
// table: a rectangle of the renderer's main texture in pixels (rows from the top); an empty table shows
// the whole texture.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace ms {

class MeshFilter;
class MeshRenderer;
class Texture;
struct Mesh;

namespace kit {

/// One frame of the table: a rectangle of the texture in pixels, (x, y) its top-left corner.
struct MeshParticleFrame {
    Vec2 position;
    Vec2 size;
    void Fields(FieldVisitor& v);
    bool operator==(const MeshParticleFrame&) const = default;
};

class MeshParticleSystem final : public Component {
public:
    static constexpr int kMaxQuads = 15000;
    static constexpr int kNoQuad = -1;

    std::vector<MeshParticleFrame> frames;

    /// The system on `owner`'s entity, added when it has none. A renderer there without a material (the
    /// scene's data gave none) draws `material`, an asset path, at `sortingOrder`.
    static MeshParticleSystem& FindOrAdd(Component& owner, const char* material, int sortingOrder);

    /// Adds a quad centred on `position`, turned by `rotation` degrees about z, `size` wide (x) and high
    /// (y); a skewed quad leans its top edge half its width to the right (a slanted decal). Returns its
    /// index, or kNoQuad when the system is full. Throws std::out_of_range for a frame outside the table.
    int AddQuad(Vec3 position, float rotation, Vec3 size, bool skewed, int uvIndex);
    /// Moves, turns, resizes and reframes a live quad; an index that is not live (kNoQuad, destroyed)
    /// is ignored.
    void UpdateQuad(int index, Vec3 position, float rotation, Vec3 size, bool skewed, int uvIndex);
    /// Colour multiplied into a live quad (white at first); alpha fades it.
    void SetQuadColor(int index, Color color);
    /// Stops drawing the quad and frees its slot; an index that is not live is ignored.
    void DestroyQuad(int index);
    /// Destroys every quad.
    void DestroyAll();

    bool IsLive(int index) const;
    int quadCount() const { return static_cast<int>(live_.size()); }
    bool IsFull() const { return quadCount() >= kMaxQuads; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    struct FrameUv {
        Vec2 min, max;
    };
    /// Once a frame: takes in a mesh that someone else gave the filter, and the frame table's UVs.
    void Refresh();
    void RefreshIfStale() {
        if (!time_ || time_->frameCount() != refreshedFrame_) Refresh();
    }
    void ForgetQuads();
    /// The frame's UVs; throws std::out_of_range for a frame outside the table.
    const FrameUv& FrameUvs(int uvIndex);
    void RebuildUvTable();
    void WriteQuad(int slot, Vec3 position, float rotation, Vec3 size, bool skewed, int uvIndex);

    Ref<MeshFilter> filter_;
    Ref<MeshRenderer> renderer_;
    const Time* time_ = nullptr;
    /// The mesh the quads are written into, held here too, so it stays valid between the checks of
    /// which mesh the filter shows.
    std::shared_ptr<Mesh> mesh_;
    long long refreshedFrame_ = -1;
    /// Slot -> place of its six indices in the mesh's triangle list / 6, or -1 when the slot is free.
    std::vector<int> placeOfSlot_;
    /// Place in the triangle list / 6 -> slot: the live quads in drawing order.
    std::vector<int> live_;
    std::vector<int> freeSlots_;
    /// Per slot: the rotation last written and its cosine and sine, so an unturned update skips the trig.
    std::vector<float> slotRotation_;
    std::vector<Vec2> slotTurn_;
    int slotCount_ = 0;
    // The frame table in UVs, checked against the table and the texture's size once a frame rather than
    // once a quad (15000 updates a frame share one look-up).
    std::vector<FrameUv> uvTable_;
    std::vector<MeshParticleFrame> uvTableFrames_;
    Vec2 uvTableTexture_{0, 0};
};

}  // namespace kit
}  // namespace ms
