/*
 * Shows an inventory in a UI_Inventory panel and checks the slots it builds and what each mouse
 * button does to them. The panel copies a hidden template once per item and rebuilds all slots on
 * every inventory change, so a slot pointer taken before a change refers to a replaced slot. A
 * left click passes the item to the callback given to the inventory, and a right click takes the
 * stack out and spawns it in the world beside the player. Most checks run without a Step, so
 * replaced slots still exist, marked for destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Player_Base.h"
#include "inventory/ItemWorld.h"
#include "inventory/UI_Inventory.h"
#include "platform/kit/ClickHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "tests/support/Harness.h"

namespace ms::inventory {
namespace {

// The player stands away from the origin, so a stack dropped around the origin instead of around
// the player would be noticed. The itemSlotTemplate entity has to remain the container's first
// child, since Slots() skips it by position.
constexpr const char* kScene = R"([
  {"name": "ItemAssets", "components": [{"type": "ItemAssets", "pfItemWorld": "template:ItemWorld",
    "swordSprite": "art/inventory/sword", "healthPotionSprite": "art/inventory/health-potion",
    "manaPotionSprite": "art/inventory/mana-potion", "coinSprite": "art/inventory/coin",
    "medkitSprite": "art/inventory/medkit"}]},
  {"name": "Player", "position": [5, -3, 0], "components": [{"type": "Player_Base"}], "children": [
    {"name": "Body", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer", "material": "bodyparts/brawler.png"}]}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [330, 270]}, {"type": "UI_Inventory"}],
     "children": [{"name": "itemSlotContainer", "components": [{"type": "RectTransform"}], "children": [
       {"name": "itemSlotTemplate", "components": [{"type": "RectTransform", "sizeDelta": [70, 70]},
          {"type": "UiImage"}, {"type": "ClickHandler"}], "children": [
         {"name": "image", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]},
         {"name": "amountText", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]}]}]}]}]}])";

class UI_InventoryTest : public testing::Test {
protected:
    void SetUp() override {
        game.BuildAll(kScene);
        panel = &game.Find("UI/Panel").Require<UI_Inventory>();
        // This callback only records what it receives and removes nothing, so a left click leaves
        // the inventory as it was. The new inventory already holds a sword, a health potion and a
        // mana potion, one of each, in that order.
        inventory = std::make_shared<Inventory>([this](const std::shared_ptr<Item>& item) { used.push_back(item); });
    }
    // Kept out of SetUp so that a test can fill, empty or replace the inventory before the panel
    // first sees it. Passing false leaves the panel without a player.
    void Show(bool withPlayer = true) {
        if (withPlayer) panel->SetPlayer(game.Find("Player").Require<characters::Player_Base>());
        panel->SetInventory(inventory);
    }
    /// The live slots (not the template, not those destroyed at the end of this frame), in order.
    std::vector<Entity*> Slots() {
        Transform& container = game.Find("UI/Panel/itemSlotContainer").transform();
        std::vector<Entity*> out;
        for (Transform* child : container.children())
            if (child != &container.GetChild(0) && !child->entity().IsDestroyRequested())
                out.push_back(&child->entity());
        return out;
    }
    static std::string AmountText(Entity& slot) {
        return slot.transform().Find("amountText")->entity().Require<TextLabel>().text;
    }
    // Calls the handler directly, with no pointer position or hit test, so even a slot already
    // marked for destruction can be clicked.
    static void Click(Entity& slot, PointerButton button) { slot.Require<kit::ClickHandler>().Click(button); }

    test::TestEngine game;
    UI_Inventory* panel = nullptr;
    std::shared_ptr<Inventory> inventory;
    std::vector<std::shared_ptr<Item>> used;
};

TEST_F(UI_InventoryTest, AnEmptyInventoryLeavesOnlyTheHiddenTemplate) {
    while (!inventory->GetItemList().empty()) inventory->RemoveItem(inventory->GetItemList().front());
    Show();
    EXPECT_TRUE(Slots().empty());
    EXPECT_FALSE(game.Find("UI/Panel/itemSlotContainer/itemSlotTemplate").activeSelf());
    // The child count drops to the template alone only after a step, when entities marked for
    // destruction are really gone.
    game.Step();
    EXPECT_EQ(game.Find("UI/Panel/itemSlotContainer").transform().childCount(), 1);
}

TEST_F(UI_InventoryTest, PlacesSlotsFourToARowDownwardsWithTheirSpritesAndAmounts) {
    inventory->AddItem(MakeItem(ItemType::Coin, 12));
    inventory->AddItem(MakeItem(ItemType::Medkit));
    Show();
    auto slots = Slots();
    ASSERT_EQ(slots.size(), 5u);
    // Slot i sits at column i % 4 and row i / 4, each 75 apart with y going down: slot 3 is at
    // (225, 0) and slot 4 wraps to (0, -75).
    const std::vector<Vec2> expected{{0, 0}, {75, 0}, {150, 0}, {225, 0}, {0, -75}};
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i]->Require<RectTransform>().anchoredPosition, expected[i]) << "slot " << i;
        EXPECT_TRUE(slots[i]->activeSelf());
        EXPECT_EQ(slots[i]->transform().Find("image")->entity().Require<UiImage>().sprite.ptr,
                  inventory->GetItemList()[i]->GetSprite());
    }
    // An amount of 1 is shown as no text at all; only larger stacks carry a number.
    EXPECT_EQ(AmountText(*slots[0]), "");
    EXPECT_EQ(AmountText(*slots[3]), "12");
    EXPECT_EQ(AmountText(*slots[4]), "");
}

TEST_F(UI_InventoryTest, EveryChangeRebuildsTheSlotsFromScratch) {
    Show();
    Entity* first = Slots()[0];
    inventory->AddItem(MakeItem(ItemType::HealthPotion, 3));
    auto slots = Slots();
    ASSERT_EQ(slots.size(), 3u);
    // No step has run, so the first slot's entity still exists and its address cannot have been
    // reused; different pointers really mean a new slot.
    EXPECT_NE(slots[0], first);
    // The 3 added potions joined the one already there.
    EXPECT_EQ(AmountText(*slots[1]), "4");
}

TEST_F(UI_InventoryTest, ARightClickDropsTheWholeStackNextToThePlayer) {
    inventory->AddItem(MakeItem(ItemType::HealthPotion, 3));
    Show();
    // Slot 1 is the health potion stack of 1 + 3 = 4. It must leave the inventory whole, so the
    // mana potion moves up to index 1.
    Click(*Slots()[1], PointerButton::Right);
    auto slots = Slots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(inventory->GetItemList()[1]->itemType, ItemType::ManaPotion);
    auto worlds = game.scene().FindAll<ItemWorld>();
    ASSERT_EQ(worlds.size(), 1u);
    EXPECT_EQ(worlds[0]->GetItem()->itemType, ItemType::HealthPotion);
    EXPECT_EQ(worlds[0]->GetItem()->amount, 4);
    EXPECT_EQ(worlds[0]->transform().Find("Text")->entity().Require<TextLabel>().text, "4");
    // Only the distance of 8 from the player is checked; the direction of the drop is left open.
    EXPECT_NEAR((worlds[0]->transform().position() - Vec3{5, -3, 0}).Length(), 8.0f, 1e-4f);
}

TEST_F(UI_InventoryTest, ARightClickOnOneOfTwoSwordsRemovesOnlyThatSlot) {
    auto second = MakeItem(ItemType::Sword);
    inventory->AddItem(second);
    Show();
    Click(*Slots()[0], PointerButton::Right);
    ASSERT_EQ(inventory->GetItemList().size(), 3u);
    // Swords do not stack, so the second one was at index 3 and moves to 2 once the first is gone.
    // Comparing the pointers shows which of the two was removed; their type could not.
    EXPECT_EQ(inventory->GetItemList()[2], second);
    EXPECT_EQ(Slots().size(), 3u);
}

TEST_F(UI_InventoryTest, ALeftClickHandsTheInventorysOwnRecordToItsCallbackAndAMiddleClickDoesNothing) {
    Show();
    Entity* slot = Slots()[2];
    Click(*slot, PointerButton::Left);
    ASSERT_EQ(used.size(), 1u);
    // Compares the shared pointers, so a copy with equal contents would fail. Handing over the
    // record itself matters because entries such as swords are removed by identity.
    EXPECT_EQ(used[0], inventory->GetItemList()[2]);
    EXPECT_EQ(Slots()[2], slot) << "the callback changed nothing, so nothing was rebuilt";
    Click(*slot, PointerButton::Middle);
    EXPECT_EQ(used.size(), 1u);
    EXPECT_EQ(inventory->GetItemList().size(), 3u);
    EXPECT_TRUE(game.scene().FindAll<ItemWorld>().empty());
}

TEST_F(UI_InventoryTest, ARightClickWithoutAPlayerIsReportedAndKeepsTheStack) {
    Show(false);
    auto& clicks = Slots()[1]->Require<kit::ClickHandler>();
    // Invoke turns the error from the missing player into a log line. The stack must still be in
    // the inventory afterwards, so the failure has to come before anything is removed.
    game.scene().Invoke(clicks, "OnPointerClick", [&] { clicks.Click(PointerButton::Right); });
    EXPECT_EQ(inventory->GetItemList().size(), 3u) << "the potion is not lost";
    EXPECT_TRUE(game.scene().FindAll<ItemWorld>().empty());
    EXPECT_TRUE(game.log().Contains("Player_Base"));
}

// A left and a right click in one frame both reach the slot they pressed, though the first rebuilt the
// panel: the replaced slot must not use or drop its record a second time.
TEST_F(UI_InventoryTest, ASlotReplacedEarlierInTheFrameTakesNoFurtherClick) {
    // Unlike the fixture's callback, this one removes the item it was given, so a left click
    // triggers a rebuild while the click is still being handled.
    inventory = std::make_shared<Inventory>([this](const std::shared_ptr<Item>& item) {
        used.push_back(item);
        inventory->RemoveItem(item);
    });
    inventory->AddItem(MakeItem(ItemType::Medkit));
    inventory->AddItem(MakeItem(ItemType::HealthPotion, 3));
    Show();
    // Stays valid through the three clicks below because no step runs: the first click only marks
    // this slot for destruction.
    Entity* medkit = Slots()[3];
    Click(*medkit, PointerButton::Left);
    Click(*medkit, PointerButton::Right);
    Click(*medkit, PointerButton::Left);
    EXPECT_EQ(used.size(), 1u) << "the medkit is used once";
    EXPECT_TRUE(game.scene().FindAll<ItemWorld>().empty()) << "and not dropped as well";

    // Fetched again, since the medkit's removal replaced every slot. Index 1 now holds the 4
    // health potions.
    Entity* potions = Slots()[1];
    Click(*potions, PointerButton::Right);
    Click(*potions, PointerButton::Right);
    Click(*potions, PointerButton::Left);
    auto worlds = game.scene().FindAll<ItemWorld>();
    ASSERT_EQ(worlds.size(), 1u) << "one stack dropped, no empty second one";
    EXPECT_EQ(worlds[0]->GetItem()->amount, 4);
    EXPECT_EQ(used.size(), 1u);
    // Of the four entries, sword, health potions, mana potion and medkit, one was used and one
    // dropped.
    EXPECT_EQ(inventory->GetItemList().size(), 2u);
}

}  // namespace
}  // namespace ms::inventory
