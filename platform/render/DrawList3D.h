#pragma once
// What one perspective (or orthographic) camera draws with depth in one frame: world-space triangles with
// normals, grouped into batches by texture and look. `Sort` puts them in drawing order: opaque batches
// first, grouped by texture (depth test and write), then transparent ones from the farthest to the
// nearest (depth test, no write), so that glass in front of a wall blends over it.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace ms {

/// One corner in world space. A zero normal draws the corner unlit (its colour as it is).
struct Vertex3D {
    Vec3 position;
    Vec3 normal;
    Rgba8 color{255, 255, 255, 255};
    Vec2 uv;
};

/// One directional light and the ambient light; `direction` is where the light travels (world, unit).
struct Lighting3D {
    Vec3 direction{0.0f, -1.0f, 0.0f};
    Color color{0.0f, 0.0f, 0.0f, 1.0f};  ///< black: no directional light
    Color ambient{1.0f, 1.0f, 1.0f, 1.0f};
};

/// How a batch looks: its texture (null: plain white), a tint mixed over it by the tint's alpha, whether
/// it blends (transparent) and whether its back faces show.
struct Look3D {
    std::shared_ptr<const Texture> texture;
    Color tint{1.0f, 1.0f, 1.0f, 0.0f};
    bool transparent = false;
    bool doubleSided = false;
    bool operator==(const Look3D& o) const {
        return texture == o.texture && tint == o.tint && transparent == o.transparent && doubleSided == o.doubleSided;
    }
};

struct Batch3D {
    Look3D look;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    float depth = 0.0f;  ///< distance from the camera, for sorting transparent batches
};

class DrawList3D {
public:
    /// Camera space to clip space, times world to camera (see CameraView::ViewProjection).
    Mat4 viewProjection;
    /// The camera's position in the world (transparent batches are sorted by their distance from it).
    Vec3 eye;
    Lighting3D lighting;

    void Clear();
    /// Appends a mesh given in its own space with its local-to-world matrix. Normals (one per vertex, or
    /// none: unlit) are turned with the matrix's inverse transpose; a mirroring matrix flips the winding
    /// so that front faces stay front faces. UVs go through `uvScale` and `uvOffset` and may repeat.
    /// `color` multiplies the vertex colours (none: white). Bad indices drop their triangle.
    void AddMesh(const Mat4& localToWorld, std::span<const Vec3> positions, std::span<const Vec3> normals,
                 std::span<const Vec2> uvs, std::span<const Color> colors, Color color,
                 std::span<const uint32_t> indices, const Look3D& look, Vec2 uvScale = {1, 1}, Vec2 uvOffset = {});
    /// Puts the batches in drawing order and joins neighbours of the same look (opaque ones only).
    void Sort();

    const std::vector<Vertex3D>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch3D>& batches() const { return batches_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }

private:
    std::vector<Vertex3D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch3D> batches_;
    std::vector<uint32_t> scratch_;
};

}  // namespace ms
