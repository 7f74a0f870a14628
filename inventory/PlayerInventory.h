#pragma once
// The player's side of the inventory: owns the Inventory and the player's HealthSystem, picks up every
// item lying in the world that its trigger area touches, hands both itself (Player_Base) and the
// inventory to the panel, and uses items: a health potion heals `potionHeal`, a medkit heals fully, a mana
// potion fills `potionMana` of mana (each used up and flashing the player), the sword is put on or away,
// coins are counted. A status line and a health bar on the panel show the result, and a message over the
// player (one at a time, kept inside the view) says what happened.

#include <memory>

#include "inventory/Inventory.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class Text;
class UiImage;
}  // namespace ms

namespace ms::characters {
class HealthSystem;
}

namespace ms::inventory {

class UI_Inventory;

class PlayerInventory final : public Behaviour {
public:
    Ref<UI_Inventory> uiInventory;
    Ref<Text> statusText;
    Ref<UiImage> healthBar;
    int healthMax = 100;
    int startHealth = 40;  ///< the player starts hurt, so that potions have something to heal
    int potionHeal = 25;
    int manaMax = 100;
    int potionMana = 25;

    const std::shared_ptr<Inventory>& inventory() const { return inventory_; }
    const std::shared_ptr<characters::HealthSystem>& healthSystem() const { return healthSystem_; }
    int mana() const { return mana_; }
    bool IsSwordEquipped() const { return swordEquipped_; }

    /// The inventory's use callback.
    void UseItem(const std::shared_ptr<Item>& item);

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;
    void OnTriggerEnter(Collider2D& other) override;

private:
    void Flash(Color color);
    void Say(const std::string& text, Color color);
    void RefreshStatus();

    std::shared_ptr<Inventory> inventory_;
    std::shared_ptr<characters::HealthSystem> healthSystem_;
    int mana_ = 0;
    bool swordEquipped_ = false;
    int itemsPickedUp_ = 0;
    int itemsUsed_ = 0;
    Ref<Entity> lastPopup_;  ///< the message shown now; a new one takes its place
};

}  // namespace ms::inventory
