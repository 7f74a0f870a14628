/*
 * Collects 2D triangles into shared vertex and index arrays, cut into batches by texture and
 * blend. AddTriangles gets its batch from BatchFor, then copies the whole mesh at once when all
 * UVs and indices are in range; otherwise it goes triangle by triangle, through Emit directly or
 * through AddTiled, which cuts at texture edges first. Everything is appended at the end and
 * belongs to the last batch, so each batch stays one unbroken run of vertices and indices.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace ms {
namespace {

DrawVertex Mix(const DrawVertex& a, const DrawVertex& b, float t) {
    auto channel = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {Lerp(a.position, b.position, t),
            {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
             channel(a.color.a, b.color.a)},
            Lerp(a.uv, b.uv, t)};
}

// Keeps the part of a convex polygon where sign * (uv[axis] - limit) >= 0 (one Sutherland-Hodgman pass).
void ClipPolygon(const std::vector<DrawVertex>& in, std::vector<DrawVertex>& out, int axis, float limit, float sign) {
    // Clearing first means `in` and `out` must be different vectors.
    out.clear();
    auto side = [&](const DrawVertex& v) { return sign * ((axis == 0 ? v.uv.x : v.uv.y) - limit); };
    for (size_t i = 0; i < in.size(); ++i) {
        const DrawVertex& a = in[i];
        const DrawVertex& b = in[(i + 1) % in.size()];
        float sa = side(a), sb = side(b);
        if (sa >= 0.0f) out.push_back(a);
        // The two sides differ in sign here, so the divisor is not zero: sa = 0.5 and sb = -1.5
        // put the crossing at t = 0.25.
        if ((sa >= 0.0f) != (sb >= 0.0f)) out.push_back(Mix(a, b, sa / (sa - sb)));
    }
}

// The clamp absorbs rounding left by the cuts, so a piece cannot sample a neighbouring part of the
// texture.
Vec2 ToRegion(Vec2 uv, const UvRegion& r) {
    return {r.min.x + Clamp01(uv.x) * (r.max.x - r.min.x), r.min.y + Clamp01(uv.y) * (r.max.y - r.min.y)};
}

// The cells [i, i+1) a range of coordinates touches; a range that ends on a whole number stops before it,
// so the common 0-1 range is one cell.
void CellRange(float lo, float hi, int& first, int& last) {
    // For example 0.2 to 2.0 gives cells 0 and 1, while 1.0 to 1.0 would give last = 0 and is
    // raised to cell 1.
    first = static_cast<int>(std::floor(lo));
    last = static_cast<int>(std::ceil(hi)) - 1;
    if (last < first) last = first;
}

}  // namespace

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

// Only the last batch is considered, which keeps the drawing order: textures A, B, A make three
// batches. The reference holds until the next batch is added.
DrawBatch& DrawList::BatchFor(const std::shared_ptr<const Texture>& texture, DrawBlend blend) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend)
        batches_.push_back(
            {texture, blend, static_cast<uint32_t>(vertices_.size()), 0, static_cast<uint32_t>(indices_.size()), 0});
    return batches_.back();
}

// Needs at least three corners, since size - 2 is unsigned. The convex polygon becomes a fan
// around its first corner: five corners give three triangles, nine indices.
void DrawList::Emit(DrawBatch& batch, std::span<const DrawVertex> polygon, Vec2 cell, const UvRegion& region) {
    auto base = static_cast<int>(vertices_.size() - batch.firstVertex);
    for (const DrawVertex& v : polygon) vertices_.push_back({v.position, v.color, ToRegion(v.uv - cell, region)});
    for (size_t k = 1; k + 1 < polygon.size(); ++k)
        indices_.insert(indices_.end(), {base, base + static_cast<int>(k), base + static_cast<int>(k + 1)});
    batch.vertexCount += static_cast<uint32_t>(polygon.size());
    batch.indexCount += static_cast<uint32_t>(3 * (polygon.size() - 2));
}

void DrawList::AddTriangles(std::shared_ptr<const Texture> texture, std::span<const DrawVertex> vertices,
                            std::span<const uint32_t> indices, UvRegion region, DrawBlend blend) {
    DrawBatch& batch = BatchFor(texture, blend);
    auto inRange = [](const DrawVertex& v) {
        return v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f;
    };
    if (std::all_of(vertices.begin(), vertices.end(), inRange) &&
        std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < vertices.size(); })) {
        // The common case (nothing repeats): vertices are shared between triangles as the mesh has them.
        auto base = static_cast<int>(vertices_.size() - batch.firstVertex);
        for (const DrawVertex& v : vertices) vertices_.push_back({v.position, v.color, ToRegion(v.uv, region)});
        // One or two leftover indices at the end are dropped: 8 indices count as 6.
        size_t whole = indices.size() - indices.size() % 3;
        for (size_t i = 0; i < whole; ++i) indices_.push_back(base + static_cast<int>(indices[i]));
        batch.vertexCount += static_cast<uint32_t>(vertices.size());
        batch.indexCount += static_cast<uint32_t>(whole);
        return;
    }
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size())
            continue;  // a bad index in a code-built mesh drops that triangle, not the frame
        const DrawVertex tri[3] = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
        if (inRange(tri[0]) && inRange(tri[1]) && inRange(tri[2]))
            Emit(batch, tri, {}, region);
        else
            AddTiled(batch, tri, region);
    }
}

void DrawList::AddTiled(DrawBatch& batch, const DrawVertex (&tri)[3], UvRegion region) {
    float minU = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
    float maxU = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
    float minV = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
    float maxV = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
    if (!std::isfinite(minU) || !std::isfinite(maxU) || !std::isfinite(minV) || !std::isfinite(maxV)) return;
    // A texture repeated thousands of times across one triangle is a content fault; it costs a stretched
    // triangle instead of the frame.
    constexpr float kMaxRepeats = 4096.0f;
    // The product limits the number of cells, which the single ranges do not: 100 by 100 repeats
    // pass both but would need about 10,000 cells.
    if (maxU - minU > kMaxRepeats || maxV - minV > kMaxRepeats || std::abs(minU) > 1e6f || std::abs(minV) > 1e6f ||
        (maxU - minU + 1.0f) * (maxV - minV + 1.0f) > kMaxRepeats) {
        Emit(batch, tri, {}, region);
        return;
    }
    int u0, u1, v0, v1;
    CellRange(minU, maxU, u0, u1);
    CellRange(minV, maxV, v0, v1);
    std::vector<DrawVertex>& a = scratch_[0];
    std::vector<DrawVertex>& b = scratch_[1];
    for (int cv = v0; cv <= v1; ++cv)
        for (int cu = u0; cu <= u1; ++cu) {
            // Four passes, two per axis, swap the buffers each time, so the result ends up in `a`.
            // Cells of the bounding range that the triangle misses leave fewer than three corners.
            // Subtracting the cell in Emit then turns u = 2.25 in cell 2 into 0.25.
            a.assign(std::begin(tri), std::end(tri));
            ClipPolygon(a, b, 0, static_cast<float>(cu), 1.0f);
            ClipPolygon(b, a, 0, static_cast<float>(cu + 1), -1.0f);
            ClipPolygon(a, b, 1, static_cast<float>(cv), 1.0f);
            ClipPolygon(b, a, 1, static_cast<float>(cv + 1), -1.0f);
            if (a.size() >= 3) Emit(batch, a, {static_cast<float>(cu), static_cast<float>(cv)}, region);
        }
}

}  // namespace ms
