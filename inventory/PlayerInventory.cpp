/*
 * Ties together item pickups, the inventory, health, mana and the panel. A touched item goes into
 * the inventory; using one comes back through the callback given to the Inventory, and UseItem
 * applies the effect before it takes the item out. OnCreate must come before Start, because it
 * builds the health system and the inventory that Start hands to the panel and subscribes to. The
 * status line is redrawn from current state by the events of both.
 */
#include "inventory/PlayerInventory.h"

#include <algorithm>
#include <string>

#include "characters/HealthSystem.h"
#include "characters/Player_Base.h"
#include "inventory/ItemWorld.h"
#include "inventory/UI_Inventory.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"
#include "platform/kit/PopupText.h"
#include "platform/kit/TintFlash.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace ms::inventory {

namespace {
// The first two colour both the flash on the player and the message above it.
constexpr Color kHealColor{0.3f, 1.0f, 0.4f, 0.85f};
constexpr Color kManaColor{0.35f, 0.55f, 1.0f, 0.85f};
constexpr Color kGold{1.0f, 0.85f, 0.2f, 1.0f};
}  // namespace

void PlayerInventory::Fields(FieldVisitor& v) {
    v.Field("uiInventory", uiInventory);
    v.Field("statusText", statusText);
    v.Field("healthBar", healthBar);
    v.Field("healthMax", healthMax);
    v.Field("startHealth", startHealth);
    v.Field("potionHeal", potionHeal);
    v.Field("manaMax", manaMax);
    v.Field("potionMana", potionMana);
    // The inventory and the health system are made in OnCreate; a visit before that leaves them
    // out.
    if (inventory_ && v.BeginObject("inventory")) {
        inventory_->Fields(v);
        v.EndObject();
    }
    if (healthSystem_) v.Field("healthSystem", *healthSystem_);
    v.Field("mana", mana_);
    v.Field("swordEquipped", swordEquipped_);
    v.Field("itemsPickedUp", itemsPickedUp_);
    v.Field("itemsUsed", itemsUsed_);
}

void PlayerInventory::OnCreate() {
    // With the defaults 100 and 40 the damage below is 60; a startHealth at or above healthMax
    // deals none. Both fields are read just this once, so a later change does not reach the health
    // system.
    healthSystem_ = std::make_shared<characters::HealthSystem>(healthMax);
    // Both come from scene data: their difference can pass the int range (then it is all the health there is).
    if (startHealth < healthMax) healthSystem_->Damage(SaturatedSubtract(healthMax, startHealth));
    // The callback holds a bare `this`, so items may be used through this inventory only while the
    // component lives, even if others share ownership of it.
    inventory_ = std::make_shared<Inventory>([this](const std::shared_ptr<Item>& item) { UseItem(item); });
}

void PlayerInventory::Start() {
    // The player goes first because SetInventory builds clickable slots at once, and a right click
    // on one needs the player's position.
    uiInventory->SetPlayer(Require<characters::Player_Base>());
    uiInventory->SetInventory(inventory_);
    healthSystem_->OnHealthChanged.Subscribe(*this,
                                             [this](characters::HealthSystem*, const NoArgs&) { RefreshStatus(); });
    inventory_->OnItemListChanged.Subscribe(*this, [this](Inventory*, const NoArgs&) { RefreshStatus(); });
    // The damage dealt in OnCreate came before the subscriptions, so the starting values have to
    // be drawn by hand.
    RefreshStatus();
}

void PlayerInventory::OnTriggerEnter(Collider2D& other) {
    Entity& touched = other.entity();
    ItemWorld* world = touched.GetComponent<ItemWorld>();
    // An item taken earlier in this step is removed only at the end of the frame: take it once.
    if (!world || touched.IsDestroyRequested()) return;
    // An own share of the record, so it does not depend on the entity that is about to go.
    std::shared_ptr<Item> item = world->GetItem();
    world->DestroySelf();
    ++itemsPickedUp_;
    inventory_->AddItem(item);
    Say("+" + std::to_string(item->amount) + " " + ItemTypeName(item->itemType), item->GetColor());
}

// Potions are taken off by kind, one at a time, while a medkit is removed as the very record that
// was used. Swords and coins stay in the inventory and do not count as used.
void PlayerInventory::UseItem(const std::shared_ptr<Item>& item) {
    switch (item->itemType) {
        case ItemType::HealthPotion:
            healthSystem_->Heal(potionHeal);
            Flash(kHealColor);
            Say("+" + std::to_string(potionHeal) + " health", kHealColor);
            ++itemsUsed_;
            inventory_->RemoveItemAmount(ItemType::HealthPotion, 1);
            break;
        case ItemType::Medkit:
            healthSystem_->Heal(healthSystem_->healthMax());
            Flash(kHealColor);
            Say("Fully healed", kHealColor);
            ++itemsUsed_;
            inventory_->RemoveItem(item);
            break;
        case ItemType::ManaPotion:
            // At 90 mana a potion of 25 gives 100, not 115. Mana has no event of its own, so it is
            // set before the removal: a redraw caused by the list change then shows the new value.
            mana_ = std::min(manaMax, SaturatedAdd(mana_, potionMana));  // scene data may give huge amounts
            Flash(kManaColor);
            Say("+" + std::to_string(potionMana) + " mana", kManaColor);
            ++itemsUsed_;
            inventory_->RemoveItemAmount(ItemType::ManaPotion, 1);
            break;
        case ItemType::Sword:
            swordEquipped_ = !swordEquipped_;
            Say(swordEquipped_ ? "Sword drawn" : "Sword put away", Color::White());
            // Neither health nor the item list changes here, so no event would redraw the status
            // line.
            RefreshStatus();
            break;
        default:
            // Coins (and anything unknown) are kept, not spent: there is nothing to buy here.
            Say(std::to_string(item->amount) + " coins", kGold);
            break;
    }
}

void PlayerInventory::Flash(Color color) {
    if (auto* flash = GetComponent<kit::TintFlash>()) flash->Flash(color);
}

void PlayerInventory::Say(const std::string& text, Color color) {
    // One message at a time: quick clicks would pile their popups into one unreadable blot.
    if (Entity* last = lastPopup_.Get()) last->Destroy();
    Vec3 at = transform().position() + Vec3{0.0f, 14.0f, 0.0f};
    Entity& popup = kit::PopupText::Create(engine(), text, at, color, 36.0f, 1.2f);
    lastPopup_ = popup;
    // Said at a wall by the screen's edge, it is still read whole.
    if (Camera* camera = Camera::Main(engine()); camera && camera->orthographic) {
        auto& label = popup.Require<TextLabel>();
        // Both halves are in world units: the label's width is converted from points, and the
        // view's half height is widened by the aspect ratio.
        const float halfText = label.preferredWidth() * label.worldUnitsPerPoint * 0.5f;
        const float halfView = camera->orthographicSize * camera->aspect();
        const float middle = camera->transform().position().x;
        // With the camera at 0, a half view of 50 and a half text of 20, x is held between -30 and
        // 30. Text as wide as the view or wider is left where it is, since the limits would cross
        // and std::clamp needs them in order.
        if (halfText < halfView) at.x = std::clamp(at.x, middle - halfView + halfText, middle + halfView - halfText);
        popup.transform().SetPosition(at);
    }
}

void PlayerInventory::RefreshStatus() {
    // Summed over the whole list, so coins split over several records still give one total.
    int coins = 0;
    for (const auto& item : inventory_->GetItemList())
        if (item->itemType == ItemType::Coin) coins += item->amount;
    statusText->SetText("Health " + std::to_string(healthSystem_->health()) + " / " +
                        std::to_string(healthSystem_->healthMax()) + "     Mana " + std::to_string(mana_) + " / " +
                        std::to_string(manaMax) + "     Coins " + std::to_string(coins) + "     Sword " +
                        (swordEquipped_ ? "drawn" : "sheathed"));
    healthBar->SetFillAmount(healthSystem_->GetHealthNormalized());
}

}  // namespace ms::inventory
