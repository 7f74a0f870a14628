#include "inventory/UI_Inventory.h"

#include <string>
#include <vector>

#include "characters/Player_Base.h"
#include "inventory/ItemAssets.h"
#include "inventory/ItemWorld.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Scene.h"
#include "platform/kit/ClickHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace ms::inventory {

namespace {
Transform& RequireChild(Transform& parent, const char* name) {
    if (Transform* child = parent.Find(name)) return *child;
    throw MissingReference(parent.entity().Path() + " has no child \"" + name + "\"");
}
}  // namespace

void UI_Inventory::Fields(FieldVisitor& v) {
    if (v.BeginObject("inventory")) {
        if (inventory_) inventory_->Fields(v);
        v.EndObject();
    }
    v.Field("itemSlotContainer", itemSlotContainer_);
    v.Field("itemSlotTemplate", itemSlotTemplate_);
    v.Field("player", player_);
}

void UI_Inventory::OnCreate() {
    Transform& container = RequireChild(transform(), "itemSlotContainer");
    itemSlotContainer_ = container;
    itemSlotTemplate_ = RequireChild(container, "itemSlotTemplate");
    itemSlotTemplate_->entity().SetActive(false);
}

void UI_Inventory::SetPlayer(characters::Player_Base& player) { player_ = player; }

void UI_Inventory::SetInventory(std::shared_ptr<Inventory> inventory) {
    inventory_ = std::move(inventory);
    inventory_->OnItemListChanged.Subscribe(
        *this, [this](Inventory* sender, const NoArgs& e) { Inventory_OnItemListChanged(sender, e); });
    RefreshInventoryItems();
}

void UI_Inventory::Inventory_OnItemListChanged(Inventory*, const NoArgs&) { RefreshInventoryItems(); }

void UI_Inventory::RefreshInventoryItems() {
    Transform& container = *itemSlotContainer_;
    Transform& slotTemplate = *itemSlotTemplate_;
    // Copied first: destroys take effect at the end of the frame, but new slots join the list at once.
    std::vector<Transform*> old = container.children();
    for (Transform* child : old)
        if (child != &slotTemplate) child->entity().Destroy();

    int x = 0;
    int y = 0;
    for (const std::shared_ptr<Item>& item : inventory_->GetItemList()) {
        Entity& slot = scene().Instantiate(slotTemplate.entity(), &container);
        slot.SetActive(true);
        auto& clicks = slot.Require<kit::ClickHandler>();
        // A slot that a rebuild replaced stays under the pointer until the end of the frame. A second click on
        // it in that frame (a left and a right one together) must not use or drop its record again: a medkit
        // would be used and dropped, a potion stack dropped once more as an empty one.
        clicks.leftClickAction = [this, item, live = Ref<Entity>(slot)] {
            if (!live->IsDestroyRequested()) inventory_->UseItem(item);
        };
        clicks.rightClickAction = [this, item, live = Ref<Entity>(slot)] {
            if (!live->IsDestroyRequested()) DropItem(item);
        };
        slot.Require<RectTransform>().anchoredPosition = {static_cast<float>(x) * kCellSize,
                                                          -static_cast<float>(y) * kCellSize};
        RequireChild(slot.transform(), "image").entity().Require<UiImage>().SetSprite(item->GetSprite());
        RequireChild(slot.transform(), "amountText")
            .entity()
            .Require<TextLabel>()
            .SetText(item->amount > 1 ? std::to_string(item->amount) : std::string{});
        if (++x > kSlotsPerRow - 1) {
            x = 0;
            ++y;
        }
    }
}

void UI_Inventory::DropItem(const std::shared_ptr<Item>& item) {
    auto dropped = MakeItem(item->itemType, item->amount);
    // Where it lands, and the item art, are looked up before the stack leaves the inventory: a panel set up
    // without a player (or a scene without ItemAssets) must not lose the stack on a right click.
    Vec3 dropPosition = player_->GetPosition();
    ItemAssets::Instance();
    inventory_->RemoveItem(item);
    ItemWorld::DropItem(dropPosition, dropped);
}

}  // namespace ms::inventory
