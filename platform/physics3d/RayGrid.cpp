#include "platform/physics3d/RayGrid.h"

#include <algorithm>
#include <cmath>

namespace ms {
namespace {
constexpr int kMaxCellsPerAxis = 64;
constexpr float kLargeFactor = 8.0f;  // items longer than this many cells are tested by every ray
}  // namespace

void RayGrid::Build(const std::vector<Item>& items) {
    items_ = items;
    itemCount_ = items.size();
    cellStart_.clear();
    cellItems_.clear();
    large_.clear();
    seen_.assign(items.size(), 0);
    walk_ = 0;
    dims_[0] = dims_[1] = dims_[2] = 0;
    if (items.empty()) return;
    // Cells about four times a typical item: a ray checks few items per cell (bounds first), and misses walk
    // empty cells cheaply. Items far larger than that (a floor) stay out of the grid and its bounds: every
    // ray tests them.
    std::vector<float> sizes;
    sizes.reserve(items.size());
    for (const Item& it : items) {
        Vec3 e = it.max - it.min;
        sizes.push_back(std::max({e.x, e.y, e.z}));
    }
    std::vector<float> sorted = sizes;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    cell_ = std::max(4.0f * sorted[sorted.size() / 2], 0.01f);
    std::vector<bool> isLarge(items.size(), false);
    bool any = false;
    Vec3 lo, hi;
    for (size_t k = 0; k < items.size(); ++k) {
        if (sizes[k] > kLargeFactor * cell_) {
            isLarge[k] = true;
            large_.push_back(static_cast<std::uint32_t>(k));
            continue;
        }
        const Item& it = items[k];
        if (!any) {
            lo = it.min;
            hi = it.max;
            any = true;
        }
        lo = {std::min(lo.x, it.min.x), std::min(lo.y, it.min.y), std::min(lo.z, it.min.z)};
        hi = {std::max(hi.x, it.max.x), std::max(hi.y, it.max.y), std::max(hi.z, it.max.z)};
    }
    if (!any) return;
    Vec3 extent = hi - lo;
    cell_ = std::max({cell_, extent.x / kMaxCellsPerAxis, extent.y / kMaxCellsPerAxis, extent.z / kMaxCellsPerAxis});
    origin_ = lo;
    const float e[3] = {extent.x, extent.y, extent.z};
    for (int i = 0; i < 3; ++i) dims_[i] = std::clamp(static_cast<int>(std::ceil(e[i] / cell_)), 1, kMaxCellsPerAxis);
    const size_t cells = static_cast<size_t>(dims_[0]) * dims_[1] * dims_[2];

    auto range = [&](const Item& it, int(&a)[3], int(&b)[3]) {
        const float mn[3] = {it.min.x - lo.x, it.min.y - lo.y, it.min.z - lo.z};
        const float mx[3] = {it.max.x - lo.x, it.max.y - lo.y, it.max.z - lo.z};
        for (int i = 0; i < 3; ++i) {
            a[i] = std::clamp(static_cast<int>(std::floor(mn[i] / cell_)), 0, dims_[i] - 1);
            b[i] = std::clamp(static_cast<int>(std::floor(mx[i] / cell_)), 0, dims_[i] - 1);
        }
    };
    // Two passes: count per cell, then fill (one flat array, no list per cell).
    std::vector<std::uint32_t> counts(cells + 1, 0);
    for (size_t k = 0; k < items.size(); ++k) {
        if (isLarge[k]) continue;
        int a[3], b[3];
        range(items[k], a, b);
        for (int z = a[2]; z <= b[2]; ++z)
            for (int y = a[1]; y <= b[1]; ++y)
                for (int x = a[0]; x <= b[0]; ++x) ++counts[static_cast<size_t>(CellIndex(x, y, z))];
    }
    cellStart_.assign(cells + 1, 0);
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] = cellStart_[c] + counts[c];
    cellItems_.resize(cellStart_[cells]);
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t k = 0; k < items.size(); ++k) {
        if (isLarge[k]) continue;
        int a[3], b[3];
        range(items[k], a, b);
        for (int z = a[2]; z <= b[2]; ++z)
            for (int y = a[1]; y <= b[1]; ++y)
                for (int x = a[0]; x <= b[0]; ++x)
                    cellItems_[fill[static_cast<size_t>(CellIndex(x, y, z))]++] = static_cast<std::uint32_t>(k);
    }
}

}  // namespace ms
