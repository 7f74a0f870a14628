#include "platform/physics2d/PhysicsWorldImpl.h"

// The per-layer trees of queryable colliders that ray casts walk, and the grid of static colliders that
// yes-or-no rays ask first (see PhysicsWorldImpl.h).

namespace ms {

void PhysicsWorld::Impl::SyncLayerTrees() {
    if (!layerTreesStale) return;
    layerTreesStale = false;
    for (std::uint32_t i = 0; i < colliders.size(); ++i) {
        ColliderSlot& slot = colliders[i];
        b2Fixture* fixture = slot.alive ? slot.fixture : nullptr;
        const bool queryable =
            fixture && !fixture->IsSensor() && fixture->GetBody()->IsEnabled() && IsValidLayer(slot.def.layer);
        const int layer = queryable ? slot.def.layer : -1;
        if (slot.treeLayer >= 0 && slot.treeLayer != layer) {
            layerTrees[static_cast<std::size_t>(slot.treeLayer)].DestroyProxy(slot.treeProxy);
            if (--layerTreeCounts[static_cast<std::size_t>(slot.treeLayer)] == 0)
                layerTreeMask &= ~LayerBit(slot.treeLayer);
            slot.treeLayer = -1;
            slot.treeProxy = b2_nullNode;
        }
        if (layer < 0) continue;
        // The broad phase's box of the fixture holds the shape where it stands now (after a step it holds
        // the whole sweep of the step), so a ray that misses it misses the shape.
        const b2AABB& box = fixture->GetAABB(0);
        b2DynamicTree& tree = layerTrees[static_cast<std::size_t>(layer)];
        if (slot.treeLayer < 0) {
            slot.treeProxy = tree.CreateProxy(box, reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)));
            slot.treeLayer = layer;
            ++layerTreeCounts[static_cast<std::size_t>(layer)];
            layerTreeMask |= LayerBit(layer);
        } else {
            tree.MoveProxy(slot.treeProxy, box, b2Vec2_zero);
        }
    }
}

namespace {

// Cells are about as large as a typical static collider; a grid over a wide, sparse world is coarsened
// until it has at most this many cells per collider (plus a floor for small scenes).
constexpr std::size_t kCellsPerCollider = 8;
constexpr std::size_t kMinCellBudget = 256;
// A collider over more cells than this (a floor under the whole world) is asked by every ray instead.
constexpr int kMaxCellsPerCollider = 16;
constexpr float kMinCellSize = 0.25f;

float Median(std::vector<float>& values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

void PhysicsWorld::Impl::RebuildStaticGrid() {
    staticGridStale = false;
    StaticGrid& g = staticGrid;
    g.scratch.clear();
    g.items.clear();
    g.large.clear();
    g.cellStart.clear();
    g.columns = g.rows = 0;
    b2AABB bounds;
    bounds.lowerBound = bounds.upperBound = b2Vec2_zero;
    for (std::uint32_t i = 0; i < colliders.size(); ++i) {
        const ColliderSlot& slot = colliders[i];
        b2Fixture* fixture = slot.alive ? slot.fixture : nullptr;
        if (!fixture || fixture->IsSensor() || !IsValidLayer(slot.def.layer)) continue;
        const b2Body* body = fixture->GetBody();
        if (body->GetType() != b2_staticBody || !body->IsEnabled()) continue;
        const b2AABB& box = fixture->GetAABB(0);
        if (g.scratch.empty())
            bounds = box;
        else
            bounds.Combine(box);
        g.scratch.emplace_back(i, box);
    }
    if (g.scratch.empty()) return;

    g.sizes.clear();
    for (const auto& [index, box] : g.scratch) g.sizes.push_back(box.upperBound.x - box.lowerBound.x);
    float cellWidth = std::max(Median(g.sizes), kMinCellSize);
    g.sizes.clear();
    for (const auto& [index, box] : g.scratch) g.sizes.push_back(box.upperBound.y - box.lowerBound.y);
    float cellHeight = std::max(Median(g.sizes), kMinCellSize);
    const b2Vec2 extent = bounds.upperBound - bounds.lowerBound;
    const double budget = static_cast<double>(std::max(kCellsPerCollider * g.scratch.size(), kMinCellBudget));
    auto count = [](float length, float cell) { return std::max(1.0, std::ceil(static_cast<double>(length) / cell)); };
    while (count(extent.x, cellWidth) * count(extent.y, cellHeight) > budget) {
        cellWidth *= 1.5f;
        cellHeight *= 1.5f;
    }
    g.origin = bounds.lowerBound;
    g.columns = static_cast<int>(count(extent.x, cellWidth));
    g.rows = static_cast<int>(count(extent.y, cellHeight));
    g.inverseCell = {1.0f / cellWidth, 1.0f / cellHeight};

    // Two passes over the colliders: count per cell, then place them.
    const std::size_t cells = static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows);
    g.cellStart.assign(cells + 1, 0);
    auto forCells = [&](const b2AABB& box, auto&& fn) {
        int x0, y0, x1, y1;
        GridCells(box, x0, y0, x1, y1);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerCollider) return false;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) fn(static_cast<std::size_t>(y) * g.columns + static_cast<std::size_t>(x));
        return true;
    };
    for (const auto& [index, box] : g.scratch)
        if (!forCells(box, [&](std::size_t cell) { ++g.cellStart[cell + 1]; })) g.large.push_back(index);
    for (std::size_t c = 0; c < cells; ++c) g.cellStart[c + 1] += g.cellStart[c];
    g.items.resize(g.cellStart[cells]);
    for (const auto& [index, box] : g.scratch)
        forCells(box, [&](std::size_t cell) { g.items[g.cellStart[cell]++] = index; });
    // Placing moved every start to the next cell's: shift them back.
    for (std::size_t c = cells; c > 0; --c) g.cellStart[c] = g.cellStart[c - 1];
    g.cellStart[0] = 0;
}

}  // namespace ms
