#pragma once
// One stack of items: a type and an amount. A plain record shared by reference (shared_ptr): an
// inventory keeps the very record added to it, an item lying in the world the record it was given.

#include <memory>

#include "inventory/ItemType.h"
#include "platform/core/Math.h"

namespace ms {
class FieldVisitor;
struct Sprite;
}  // namespace ms

namespace ms::inventory {

class Item {
public:
    ItemType itemType = ItemType::Sword;
    int amount = 1;

    /// The sprite the scene's ItemAssets holds for the type; MissingReference without an ItemAssets.
    std::shared_ptr<Sprite> GetSprite() const;
    /// White sword, red health potion, blue mana potion, yellow coin, magenta medkit; white otherwise.
    Color GetColor() const;
    /// Potions, coins and any unknown type stack; swords and medkits do not.
    bool IsStackable() const;

    void Fields(FieldVisitor& v);
};

/// A new record of `type` and `amount`.
std::shared_ptr<Item> MakeItem(ItemType type, int amount = 1);

}  // namespace ms::inventory
