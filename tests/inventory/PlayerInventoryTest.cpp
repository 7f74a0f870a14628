/*
 * Runs the player's inventory component in a small but complete scene and checks what using or
 * touching an item does to health, mana, sword, status text and popups. Items are used through the
 * inventory, whose callback leads to the component; the component changes its own state and
 * decides whether the item is used up. The inventory is not empty at the start: it holds one
 * sword, one health potion and one mana potion, and the expected amounts below include them. Two
 * tests edit the scene text before building it to reach the limits of int.
 */
#include "inventory/PlayerInventory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/HealthSystem.h"
#include "inventory/ItemWorld.h"
#include "platform/kit/PopupText.h"
#include "platform/kit/TintFlash.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "tests/support/Harness.h"

namespace ms::inventory {
namespace {

// Two tests below search this text for the exact strings with healthMax, startHealth and
// potionMana, so their spelling, spacing and order have to stay in step with those tests. The
// player carries a solid collider of radius 2 and a trigger of radius 3, which gives two contacts
// with one item.
constexpr const char* kScene = R"([
  {"name": "ItemAssets", "components": [{"type": "ItemAssets", "pfItemWorld": "template:ItemWorld",
    "swordSprite": "art/inventory/sword", "healthPotionSprite": "art/inventory/health-potion",
    "manaPotionSprite": "art/inventory/mana-potion", "coinSprite": "art/inventory/coin",
    "medkitSprite": "art/inventory/medkit"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "status", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "bar", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]},
    {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "UI_Inventory"}], "children": [
      {"name": "itemSlotContainer", "components": [{"type": "RectTransform"}], "children": [
        {"name": "itemSlotTemplate", "components": [{"type": "RectTransform"}, {"type": "UiImage"},
           {"type": "ClickHandler"}], "children": [
          {"name": "image", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]},
          {"name": "amountText", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]}]}]}]}]},
  {"name": "Player", "components": [{"type": "Body2D", "gravityScale": 0},
    {"type": "CircleCollider", "radius": 2}, {"type": "CircleCollider", "radius": 3, "isTrigger": true},
    {"type": "Player_Base"}, {"type": "TintFlash"},
    {"type": "PlayerInventory", "uiInventory": "UI/Panel#UI_Inventory", "statusText": "UI/status#Text",
     "healthBar": "UI/bar#UiImage", "healthMax": 100, "startHealth": 40, "potionHeal": 25, "potionMana": 30}],
   "children": [{"name": "Body", "components": [{"type": "MeshFilter"},
     {"type": "MeshRenderer", "material": "bodyparts/brawler.png"}]}]}])";

class PlayerInventoryTest : public testing::Test {
protected:
    void SetUp() override {
        game.BuildAll(kScene);
        // The step lets the component start; the helpers below dereference its inventory and
        // health system without a check.
        game.Step();
        player = &game.Find("Player").Require<PlayerInventory>();
    }
    Inventory& inventory() { return *player->inventory(); }
    int health() { return player->healthSystem()->health(); }
    // Returns the first record of that type, or null when there is none, which is how tests see
    // that a stack was used up. The returned shared_ptr keeps the record alive even if using it
    // removes it from the list.
    std::shared_ptr<Item> Entry(ItemType type) {
        for (const auto& item : inventory().GetItemList())
            if (item->itemType == type) return item;
        return nullptr;
    }

    test::TestEngine game;
    PlayerInventory* player = nullptr;
};

TEST_F(PlayerInventoryTest, AHealthPotionHealsFlashesAndIsUsedUp) {
    // Merges with the potion already held, giving a stack of 3. One use heals 40 + 25 = 65 and
    // leaves 2.
    inventory().AddItem(MakeItem(ItemType::HealthPotion, 2));
    inventory().UseItem(Entry(ItemType::HealthPotion));
    EXPECT_EQ(health(), 65);
    EXPECT_EQ(Entry(ItemType::HealthPotion)->amount, 2);
    EXPECT_TRUE(game.Find("Player").Require<kit::TintFlash>().IsFlashing());
    EXPECT_NE(game.Find("UI/status").Require<Text>().text.find("Health 65 / 100"), std::string::npos);
    EXPECT_FLOAT_EQ(game.Find("UI/bar").Require<UiImage>().fillAmount(), 0.65f);
    // The two remaining potions would bring 65 to 115, so health must stop at 100. The stack
    // reaches zero and its entry disappears.
    for (int i = 0; i < 2; ++i) inventory().UseItem(Entry(ItemType::HealthPotion));
    EXPECT_EQ(health(), 100) << "never above the maximum";
    EXPECT_EQ(Entry(ItemType::HealthPotion), nullptr);
}

// Medkits do not stack, so two records of the same type sit side by side and removal has to go by
// the record itself. Using the second leaves sword, health potion, mana potion and the first
// medkit, at index 3.
TEST_F(PlayerInventoryTest, AMedkitHealsFullyAndOnlyThatMedkitGoes) {
    auto first = MakeItem(ItemType::Medkit);
    auto second = MakeItem(ItemType::Medkit);
    inventory().AddItem(first);
    inventory().AddItem(second);
    inventory().UseItem(second);
    EXPECT_EQ(health(), 100);
    ASSERT_EQ(inventory().GetItemList().size(), 4u);
    EXPECT_EQ(inventory().GetItemList()[3], first);
}

TEST_F(PlayerInventoryTest, ManaFillsUpToItsMaximumAndSwordsAndCoinsStay) {
    inventory().AddItem(MakeItem(ItemType::ManaPotion, 4));
    // Four uses of 30 would add 120, so the store must stop at 100. The stack was 4 + 1 = 5, which
    // leaves one potion.
    for (int i = 0; i < 4; ++i) inventory().UseItem(Entry(ItemType::ManaPotion));
    EXPECT_EQ(player->mana(), 100);
    EXPECT_EQ(Entry(ItemType::ManaPotion)->amount, 1);
    inventory().AddItem(MakeItem(ItemType::Coin, 5));
    inventory().UseItem(Entry(ItemType::Coin));
    inventory().UseItem(Entry(ItemType::Sword));
    EXPECT_TRUE(player->IsSwordEquipped());
    EXPECT_EQ(Entry(ItemType::Coin)->amount, 5);
    ASSERT_NE(Entry(ItemType::Sword), nullptr);
    // Using the sword toggles it: the first use draws it, this one puts it away, and the record
    // stays in the list both times.
    inventory().UseItem(Entry(ItemType::Sword));
    EXPECT_FALSE(player->IsSwordEquipped());
}

TEST_F(PlayerInventoryTest, WalkingOverAnItemPicksItUpOnceEvenWithTwoCollidersTouchingIt) {
    ItemWorld::SpawnItemWorld({0.5f, 0, 0}, MakeItem(ItemType::Coin, 7));
    game.Step(3);
    // Both colliders report the same coin pile; taking it twice would give 14.
    EXPECT_EQ(Entry(ItemType::Coin)->amount, 7);
    EXPECT_TRUE(game.scene().FindAll<ItemWorld>().empty());
}

// With these values the damage from full health down to the start value does not fit an int: 100 +
// 2147483648 and 2147483647 + 5 are both above 2147483647. Health must still come out as 0 and not
// wrap round.
TEST(PlayerInventoryStart, AStartHealthBelowTheMaximumByMoreThanAnIntHoldsStartsDead) {
    for (const char* values :
         {R"("healthMax": 100, "startHealth": -2147483648)", R"("healthMax": 2147483647, "startHealth": -5)"}) {
        SCOPED_TRACE(values);
        std::string scene = kScene;
        const std::string standard = R"("healthMax": 100, "startHealth": 40)";
        // If the searched text is no longer in the scene, find returns npos and replace throws, so
        // the test cannot quietly run with the standard values.
        scene.replace(scene.find(standard), standard.size(), values);
        test::TestEngine game;
        game.BuildAll(scene);
        game.Step();
        EXPECT_EQ(game.Find("Player").Require<PlayerInventory>().healthSystem()->health(), 0);
    }
}

TEST(PlayerInventoryMana, TwoPotionsNearTheIntRangeFillTheStoreWithoutOverflowing) {
    std::string scene = kScene;
    const std::string standard = R"("potionMana": 30)";
    // One potion alone can fill the store, so adding a second one with plain int arithmetic would
    // overflow.
    scene.replace(scene.find(standard), standard.size(), R"("potionMana": 2147483647, "manaMax": 2147483647)");
    test::TestEngine game;
    game.BuildAll(scene);
    game.Step();
    auto& player = game.Find("Player").Require<PlayerInventory>();
    player.inventory()->AddItem(MakeItem(ItemType::ManaPotion, 2));
    for (int i = 0; i < 2; ++i)
        for (const auto& item : player.inventory()->GetItemList())
            if (item->itemType == ItemType::ManaPotion) {
                player.inventory()->UseItem(item);
                // Leaves the loop right after the use, because the use may change the list being
                // walked.
                break;
            }
    EXPECT_EQ(player.mana(), 2147483647);
}

// Quick clicks at a wall by the screen's edge: the messages must not pile up or run off screen.
TEST_F(PlayerInventoryTest, SaysOneThingAtATimeInsideTheViewEvenAtItsEdge) {
    Entity& eye = game.scene().CreateEntity("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<Camera>();
    // Half the view's height; times the aspect ratio it gives half the width, so the visible x
    // range runs from -halfView to halfView.
    camera.orthographicSize = 60.0f;
    const float halfView = camera.orthographicSize * camera.aspect();
    // Only 2 units from the left edge, so a message centred over the player would stick out of the
    // view.
    game.Find("Player").transform().SetPosition({-halfView + 2.0f, 0, 0});

    inventory().AddItem(MakeItem(ItemType::ManaPotion, 3));
    // Two uses without a step between them: the message for the sword has to replace the one for
    // the potion.
    inventory().UseItem(Entry(ItemType::ManaPotion));
    inventory().UseItem(Entry(ItemType::Sword));
    game.Step();
    std::vector<kit::PopupText*> shown;
    for (kit::PopupText* popup : game.scene().FindAll<kit::PopupText>())
        if (!popup->entity().IsDestroyRequested()) shown.push_back(popup);
    ASSERT_EQ(shown.size(), 1u);
    auto& label = shown[0]->entity().Require<TextLabel>();
    EXPECT_EQ(label.text, "Sword drawn");
    const float halfText = label.preferredWidth() * label.worldUnitsPerPoint * 0.5f;
    // Makes sure the case is a real one: only a text whose half width exceeds the 2 units to the
    // edge needs to be shifted inwards.
    EXPECT_GT(halfText, 2.0f);
    EXPECT_GE(shown[0]->transform().position().x - halfText, -halfView - 1e-3f) << "its left end is on screen";
}

}  // namespace
}  // namespace ms::inventory
