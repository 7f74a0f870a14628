#pragma once
// The inventory panel: one slot per stack, four to a row, 75 UI units apart, built from the hidden
// "itemSlotTemplate" under "itemSlotContainer" and rebuilt on every change of the inventory. A left click
// on a slot uses its item; a right click drops the whole stack into the world next to the player.

#include <memory>

#include "inventory/Inventory.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms::characters {
class Player_Base;
}

namespace ms::inventory {

class UI_Inventory final : public Behaviour {
public:
    static constexpr float kCellSize = 75.0f;
    static constexpr int kSlotsPerRow = 4;

    /// Where dropped items land next to.
    void SetPlayer(characters::Player_Base& player);
    /// Shows `inventory` from now on, and at once.
    void SetInventory(std::shared_ptr<Inventory> inventory);
    void Inventory_OnItemListChanged(Inventory* sender, const NoArgs& e);
    /// Replaces every slot with a fresh copy of the template per stack, in list order.
    void RefreshInventoryItems();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    void DropItem(const std::shared_ptr<Item>& item);

    std::shared_ptr<Inventory> inventory_;
    Ref<Transform> itemSlotContainer_;
    Ref<Transform> itemSlotTemplate_;
    Ref<characters::Player_Base> player_;
};

}  // namespace ms::inventory
