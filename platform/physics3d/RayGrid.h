#pragma once
// A uniform grid over the static colliders' bounds that rays walk cell by cell from their origin, so a
// ray stops looking once it has a hit nearer than the cells still ahead (a tree of bounds, walked
// unordered, visits every box along the whole ray). Cells are about four times a typical collider, at most
// 64 per axis; a collider covering very many cells (a floor) is kept aside and tested by every ray.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ms {

class RayGrid {
public:
    struct Item {
        std::uint32_t id = 0;  ///< the caller's number for the item
        Vec3 min, max;
    };
    /// Replaces the grid's content.
    void Build(const std::vector<Item>& items);
    bool empty() const { return itemCount_ == 0; }

    /// Calls `test(id, bestSoFar)` for every item whose cell the ray crosses, nearest cells first, until no
    /// cell ahead can hold a hit nearer than the best; `test` returns the distance of its hit or a
    /// negative value. Returns the best distance (or a negative value) and its id in `bestId`.
    template <class Test>
    float Walk(Vec3 origin, Vec3 dir, float maxDistance, Test&& test, std::uint32_t& bestId) const;

private:
    int CellIndex(int x, int y, int z) const { return (z * dims_[1] + y) * dims_[0] + x; }

    Vec3 origin_;
    float cell_ = 1.0f;
    int dims_[3] = {0, 0, 0};
    std::vector<std::uint32_t> cellStart_;  // per cell, into cellItems_ (one past the end: the next start)
    std::vector<std::uint32_t> cellItems_;
    std::vector<std::uint32_t> large_;  // items tested by every ray
    std::vector<Item> items_;
    size_t itemCount_ = 0;
    mutable std::vector<std::uint32_t> seen_;  // per item: the walk that last tested it
    mutable std::uint32_t walk_ = 0;
};

template <class Test>
float RayGrid::Walk(Vec3 origin, Vec3 dir, float maxDistance, Test&& test, std::uint32_t& bestId) const {
    float best = -1.0f;
    if (items_.empty()) return best;
    const bool gridded = dims_[0] > 0;
    if (++walk_ == 0) {  // the counter wrapped: forget every mark
        std::fill(seen_.begin(), seen_.end(), 0);
        walk_ = 1;
    }
    // The item's bounds first: a slab test is far cheaper than the caller's exact one, and most items a
    // ray's cells hold lie beside the ray.
    const float inv[3] = {dir.x != 0.0f ? 1.0f / dir.x : 1e30f, dir.y != 0.0f ? 1.0f / dir.y : 1e30f,
                          dir.z != 0.0f ? 1.0f / dir.z : 1e30f};
    auto boundsHit = [&](const Item& it, float limit) {
        const float o3[3] = {origin.x, origin.y, origin.z}, lo[3] = {it.min.x, it.min.y, it.min.z},
                    hi[3] = {it.max.x, it.max.y, it.max.z};
        float near = 0.0f, far = limit;
        for (int i = 0; i < 3; ++i) {
            float a = (lo[i] - o3[i]) * inv[i], b = (hi[i] - o3[i]) * inv[i];
            if (a > b) std::swap(a, b);
            near = std::max(near, a);
            far = std::min(far, b);
            if (near > far) return false;
        }
        return true;
    };
    auto visit = [&](std::uint32_t k) {
        if (seen_[k] == walk_) return;
        seen_[k] = walk_;
        float limit = best >= 0.0f ? best : maxDistance;
        if (!boundsHit(items_[k], limit)) return;
        float t = test(items_[k].id, limit);
        if (t >= 0.0f && t <= limit && (best < 0.0f || t < best)) {
            best = t;
            bestId = items_[k].id;
        }
    };
    for (std::uint32_t k : large_) visit(k);
    if (!gridded) return best;

    // Clip the ray to the grid's box, then walk its cells in order (3D digital differential analyser).
    const float o[3] = {origin.x - origin_.x, origin.y - origin_.y, origin.z - origin_.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    float enter = 0.0f, exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float size = dims_[i] * cell_;
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < 0.0f || o[i] > size) return best;
            continue;
        }
        float a = (0.0f - o[i]) / d[i], b = (size - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
    }
    if (enter > exit) return best;
    int cell[3], step[3];
    float next[3], delta[3];
    for (int i = 0; i < 3; ++i) {
        float p = o[i] + d[i] * enter;
        cell[i] = std::clamp(static_cast<int>(std::floor(p / cell_)), 0, dims_[i] - 1);
        if (d[i] > 0.0f) {
            step[i] = 1;
            next[i] = ((cell[i] + 1) * cell_ - o[i]) / d[i];
            delta[i] = cell_ / d[i];
        } else if (d[i] < 0.0f) {
            step[i] = -1;
            next[i] = (cell[i] * cell_ - o[i]) / d[i];
            delta[i] = -cell_ / d[i];
        } else {
            step[i] = 0;
            next[i] = delta[i] = 1e30f;
        }
    }
    while (true) {
        const size_t c = static_cast<size_t>(CellIndex(cell[0], cell[1], cell[2]));
        for (std::uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) visit(cellItems_[i]);
        int axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        float leave = next[axis];
        // A hit inside this cell or before its far side cannot be beaten by a later cell.
        if (best >= 0.0f && best <= leave) return best;
        if (leave > exit) return best;
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= dims_[axis]) return best;
        next[axis] += delta[axis];
    }
}

}  // namespace ms
