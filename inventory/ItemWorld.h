#pragma once
// An item lying in the world: the item's sprite, and its amount in a label on the child "Text" when it is
// a stack of two or more. Spawned from ItemAssets' template, or dropped with a push in a random direction.

#include <memory>

#include "inventory/Item.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class SpriteRenderer;
class TextLabel;
}  // namespace ms

namespace ms::inventory {

class ItemWorld final : public Behaviour {
public:
    /// How far from the drop point a dropped item lands (world units), and its push (impulse).
    static constexpr float kDropDistance = 8.0f;
    static constexpr float kDropImpulse = 40.0f;

    /// A copy of ItemAssets' template at `position` showing `item`.
    static ItemWorld& SpawnItemWorld(Vec3 position, std::shared_ptr<Item> item);
    /// Spawns 8 units from `dropPosition` in a random direction of the x-y plane and pushes it that way.
    static ItemWorld& DropItem(Vec3 dropPosition, std::shared_ptr<Item> item);

    /// Keeps `item` and shows its sprite and amount.
    void SetItem(std::shared_ptr<Item> item);
    const std::shared_ptr<Item>& GetItem() const { return item_; }
    void DestroySelf();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    std::shared_ptr<Item> item_ = std::make_shared<Item>();
    Ref<SpriteRenderer> spriteRenderer_;
    Ref<TextLabel> textLabel_;
};

}  // namespace ms::inventory
