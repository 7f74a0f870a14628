/*
 * Holds the item art table and a process-wide reference to the table created last, through which
 * items find their sprites.
 */
#include "inventory/ItemAssets.h"

namespace ms::inventory {

namespace {
Ref<ItemAssets>& InstanceRef() {
    static Ref<ItemAssets> instance;
    return instance;
}
}  // namespace

ItemAssets& ItemAssets::Instance() {
    // Checked on each call, because the table can disappear along with its scene.
    if (ItemAssets* assets = FindInstance()) return *assets;
    throw MissingReference("no ItemAssets in the scene: items have no art and no template to spawn");
}

ItemAssets* ItemAssets::FindInstance() { return InstanceRef().Get(); }

void ItemAssets::Fields(FieldVisitor& v) {
    v.Field("pfItemWorld", pfItemWorld);
    v.Field("swordSprite", swordSprite);
    v.Field("healthPotionSprite", healthPotionSprite);
    v.Field("manaPotionSprite", manaPotionSprite);
    v.Field("coinSprite", coinSprite);
    v.Field("medkitSprite", medkitSprite);
}

// The newest table wins; an earlier one does not take over again when it goes.
void ItemAssets::OnCreate() { InstanceRef() = Ref<ItemAssets>(*this); }

}  // namespace ms::inventory
