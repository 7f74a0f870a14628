/*
 * Gathers meshes as world-space triangles and arranges them for drawing with depth. AddMesh
 * transforms the vertices, appends the indices and records one batch with its distance from `eye`,
 * so `eye` must be set before meshes are added. Sort then rewrites the indices in batch order and
 * leaves the vertices where they are, which works because indices count from the start of the
 * whole vertex array.
 */
#include "platform/render/DrawList3D.h"

#include <algorithm>
#include <numeric>

namespace ms {
namespace {

// Only the sign matters to the caller: it is negative when the matrix mirrors, as a scale of (-1,
// 1, 1) does with -1. Translation has no part in it.
float Determinant3(const Mat4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// The inverse's transpose applied to a normal keeps it perpendicular to surfaces under non-uniform scale.
Vec3 TransposedTimes(const Mat4& inv, Vec3 n) {
    // A scale of (2, 1, 1) has 0.5 in its inverse, so normal (1, 1, 0) becomes (0.5, 1, 0), still
    // perpendicular to the stretched surface.
    return {inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
            inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
            inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z};
}

}  // namespace

// The camera and lighting fields keep their values.
void DrawList3D::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList3D::AddMesh(const Mat4& localToWorld, std::span<const Vec3> positions, std::span<const Vec3> normals,
                         std::span<const Vec2> uvs, std::span<const Color> colors, Color color,
                         std::span<const uint32_t> indices, const Look3D& look, Vec2 uvScale, Vec2 uvOffset) {
    if (positions.empty() || indices.size() < 3) return;
    // Normals, colours and UVs count only when there is one per position; an array of another
    // length is treated as absent.
    const bool lit = normals.size() == positions.size();
    const bool mirrored = Determinant3(localToWorld) < 0.0f;
    const Mat4 normalMatrix = localToWorld.InverseAffine();
    const auto base = static_cast<uint32_t>(vertices_.size());
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < positions.size(); ++i) {
        Vertex3D v;
        v.position = localToWorld.MultiplyPoint(positions[i]);
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        // A zero normal tells the shader "unlit"; a lit normal is never zero after normalising.
        if (lit) {
            v.normal = TransposedTimes(normalMatrix, normals[i]).Normalized();
            // A zero normal in a lit mesh would read as unlit, so it is replaced by up.
            if (v.normal == Vec3{}) v.normal = {0, 1, 0};
        }
        Color c = (colors.size() == positions.size() ? colors[i] : Color::White()) * color;
        v.color = Rgba8::From(c);
        Vec2 uv = uvs.size() == positions.size() ? uvs[i] : Vec2{};
        v.uv = {uv.x * uvScale.x + uvOffset.x, uv.y * uvScale.y + uvOffset.y};
        vertices_.push_back(v);
    }
    // The whole mesh sorts by one distance, to the centre of its world-space bounding box.
    Batch3D batch{look, static_cast<uint32_t>(indices_.size()), 0, Distance(eye, (lo + hi) * 0.5f)};
    const auto count = static_cast<uint32_t>(positions.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        if (mirrored) std::swap(b, c);
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
        batch.indexCount += 3;
    }
    // A mesh whose triangles were all dropped adds no batch; its vertices stay behind
    // unreferenced.
    if (batch.indexCount > 0) batches_.push_back(batch);
}

void DrawList3D::Sort() {
    std::vector<size_t> order(batches_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Being stable, the sort keeps batches with equal keys in the order they were added.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Batch3D& x = batches_[a];
        const Batch3D& y = batches_[b];
        if (x.look.transparent != y.look.transparent) return !x.look.transparent;
        if (x.look.transparent) return x.depth > y.depth;  // farthest first
        // Opaque: the depth buffer decides what shows, so the order only saves texture switches.
        // Ids, not addresses, keep the order (and so coplanar ties) the same from run to run.
        auto id = [](const Batch3D& z) { return z.look.texture ? z.look.texture->id() : uint64_t{0}; };
        return id(x) < id(y);
    });
    std::vector<Batch3D> sorted;
    sorted.reserve(batches_.size());
    scratch_.clear();
    scratch_.reserve(indices_.size());
    for (size_t i : order) {
        const Batch3D& b = batches_[i];
        auto first = static_cast<uint32_t>(scratch_.size());
        scratch_.insert(scratch_.end(), indices_.begin() + b.firstIndex,
                        indices_.begin() + b.firstIndex + b.indexCount);
        // Indices were just copied right behind the previous batch's, so joining only extends the
        // count: 6 and 3 become one run of 9. Transparent neighbours of equal look join too, and
        // their farthest-first order survives inside the run.
        if (!sorted.empty() && sorted.back().look == b.look) {
            sorted.back().indexCount += b.indexCount;
            continue;
        }
        sorted.push_back({b.look, first, b.indexCount, b.depth});
    }
    indices_.swap(scratch_);
    batches_ = std::move(sorted);
}

}  // namespace ms
