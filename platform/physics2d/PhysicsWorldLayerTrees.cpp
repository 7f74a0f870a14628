#include "platform/physics2d/PhysicsWorldImpl.h"

// The per-layer trees of queryable colliders that ray casts walk (see PhysicsWorldImpl.h).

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

}  // namespace ms
