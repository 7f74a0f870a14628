/*
 * Derives an item's name, sprite, tint and stacking from its type alone; the amount plays no part.
 * Sprites come from the scene's ItemAssets, the rest from fixed tables here.
 */
#include "inventory/Item.h"

#include "inventory/ItemAssets.h"
#include "platform/core/FieldVisitor.h"

namespace ms::inventory {

std::string ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Sword: return "Sword";
        case ItemType::HealthPotion: return "HealthPotion";
        case ItemType::ManaPotion: return "ManaPotion";
        case ItemType::Coin: return "Coin";
        case ItemType::Medkit: return "Medkit";
    }
    // Reached by a value outside the five cases, which then shows as its plain number.
    return std::to_string(static_cast<int32_t>(type));
}

std::shared_ptr<Sprite> Item::GetSprite() const {
    // Fetched before the type is looked at, so a missing table throws for every type.
    ItemAssets& assets = ItemAssets::Instance();
    switch (itemType) {
        case ItemType::HealthPotion: return assets.healthPotionSprite.ptr;
        case ItemType::ManaPotion: return assets.manaPotionSprite.ptr;
        case ItemType::Coin: return assets.coinSprite.ptr;
        case ItemType::Medkit: return assets.medkitSprite.ptr;
        // Sword leaves the switch to share the return below with unknown values, which therefore
        // look like swords.
        case ItemType::Sword: break;
    }
    return assets.swordSprite.ptr;
}

Color Item::GetColor() const {
    switch (itemType) {
        case ItemType::HealthPotion: return {1, 0, 0, 1};
        case ItemType::ManaPotion: return {0, 0, 1, 1};
        case ItemType::Coin: return {1, 1, 0, 1};
        case ItemType::Medkit: return {1, 0, 1, 1};
        case ItemType::Sword: break;
    }
    return {1, 1, 1, 1};
}

// Lists the exceptions, so a newly added type stacks unless it is named here.
bool Item::IsStackable() const { return itemType != ItemType::Sword && itemType != ItemType::Medkit; }

void Item::Fields(FieldVisitor& v) {
    v.Field("itemType", itemType);
    v.Field("amount", amount);
}

std::shared_ptr<Item> MakeItem(ItemType type, int amount) {
    auto item = std::make_shared<Item>();
    item->itemType = type;
    item->amount = amount;
    return item;
}

}  // namespace ms::inventory
