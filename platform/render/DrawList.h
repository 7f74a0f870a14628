#pragma once
// Textured, coloured triangles in viewport pixels, grouped into batches that the device draws with one call
// each. Texture coordinates given to `AddTriangles` may run past [0, 1] to repeat the texture: such triangles
// are cut along the texture's edges into pieces whose coordinates stay in [0, 1], because the drawing call
// refuses anything else.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace ms {

/// One corner: position in pixels of the viewport (origin top-left, y down), colour multiplied with the texture, UV.
struct DrawVertex {
    Vec2 position;
    Rgba8 color{255, 255, 255, 255};
    Vec2 uv;
};

/// The part of a texture that UV (0, 0)-(1, 1) addresses (a sprite's region); repeats tile this part.
struct UvRegion {
    Vec2 min{0.0f, 0.0f};
    Vec2 max{1.0f, 1.0f};
};

/// Alpha: the usual "over". Add: colour times alpha added to what is there (the tint's second pass).
enum class DrawBlend { Alpha, Add };

/// A run of triangles with one texture; its indices count from its own first vertex.
struct DrawBatch {
    std::shared_ptr<const Texture> texture;  ///< null: plain coloured triangles
    DrawBlend blend = DrawBlend::Alpha;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
public:
    void Clear();
    /// Appends triangles (three indices each into `vertices`). UVs are wrapped into `region`: the fractional
    /// part of each coordinate picks the spot, so a UV range of 0-3 shows the region three times. Joins the
    /// previous batch when the texture and blend are the same.
    void AddTriangles(std::shared_ptr<const Texture> texture, std::span<const DrawVertex> vertices,
                      std::span<const uint32_t> indices, UvRegion region = {}, DrawBlend blend = DrawBlend::Alpha);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    DrawBatch& BatchFor(const std::shared_ptr<const Texture>& texture, DrawBlend blend);
    void AddTiled(DrawBatch& batch, const DrawVertex (&tri)[3], UvRegion region);
    void Emit(DrawBatch& batch, std::span<const DrawVertex> polygon, Vec2 cell, const UvRegion& region);

    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;  // int because the drawing call takes int indices
    std::vector<DrawBatch> batches_;
    std::vector<DrawVertex> scratch_[2];
};

}  // namespace ms
