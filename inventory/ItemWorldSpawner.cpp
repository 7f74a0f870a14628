/*
 * Trades a placed marker for an item entity at creation; both share the one Item record, not a
 * copy.
 */
#include "inventory/ItemWorldSpawner.h"

#include "inventory/ItemWorld.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::inventory {

void ItemWorldSpawner::Fields(FieldVisitor& v) { v.Field("item", *item); }

void ItemWorldSpawner::OnCreate() {
    ItemWorld::SpawnItemWorld(transform().position(), item);
    entity().Destroy();
}

}  // namespace ms::inventory
