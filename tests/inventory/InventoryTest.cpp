/*
 * Pins down how the inventory's item list changes as items are added, removed and used. Stackable
 * types merge into one entry, while swords and medkits each take an entry of their own and can be
 * removed only by passing the very record that is in the list. Most tests start from a fresh
 * inventory, change it and compare the result of Contents; those about records compare pointers
 * instead. An engine is needed only where a handler subscribes to the change event, because a
 * subscription is tied to a listener's transform.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "inventory/Inventory.h"
#include "tests/support/Harness.h"

namespace ms::inventory {
namespace {

using Entries = std::vector<std::pair<ItemType, int>>;

// Flattens the records to type and amount in list order, so the comparisons check the order as
// well. Which record stands behind an entry is lost here.
Entries Contents(const Inventory& inventory) {
    Entries out;
    for (const auto& item : inventory.GetItemList()) out.emplace_back(item->itemType, item->amount);
    return out;
}

TEST(Inventory, StartsWithASwordAndOneOfEachPotion) {
    Inventory inventory([](const std::shared_ptr<Item>&) {});
    EXPECT_EQ(Contents(inventory),
              (Entries{{ItemType::Sword, 1}, {ItemType::HealthPotion, 1}, {ItemType::ManaPotion, 1}}));
}

// One row of the table. All adds run before the first removal, so a row cannot interleave the two.
struct StackCase {
    const char* name;
    std::vector<std::pair<ItemType, int>> adds;
    std::vector<std::pair<ItemType, int>> removes;  ///< through RemoveItemAmount
    Entries expected;
};

// Takes its rows from the table below; each row runs as a test of its own.
class InventoryStacking : public testing::TestWithParam<StackCase> {};

TEST_P(InventoryStacking, LeavesTheExpectedEntries) {
    const StackCase& c = GetParam();
    // Each row starts from a new inventory, so the expected entries include the sword and the two
    // potions it begins with. The callback is empty because nothing is used here.
    Inventory inventory([](const std::shared_ptr<Item>&) {});
    for (auto [type, amount] : c.adds) inventory.AddItem(MakeItem(type, amount));
    for (auto [type, amount] : c.removes) inventory.RemoveItemAmount(type, amount);
    EXPECT_EQ(Contents(inventory), c.expected);
}

// The expected list for rows whose removal must have no effect. It has to match what the
// constructor puts in.
const Entries kStart{{ItemType::Sword, 1}, {ItemType::HealthPotion, 1}, {ItemType::ManaPotion, 1}};

// A merge adds to the existing entry in place, so 3 health potions on the starting one give 4 at
// the same position, while a type not yet held is appended at the end. A removal that reaches zero
// or less drops the entry: 1 + 1 - 5 mana potions leave none, not -3. RemoveItemAmount ignores
// swords and medkits even when they are in the list. The function at the end names each test after
// its row, and GoogleTest needs those names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, InventoryStacking,
    testing::Values(
        StackCase{"ThreePotionsJoinTheStartingPotion",
                  {{ItemType::HealthPotion, 3}},
                  {},
                  {{ItemType::Sword, 1}, {ItemType::HealthPotion, 4}, {ItemType::ManaPotion, 1}}},
        StackCase{"ASecondSwordIsAnEntryOfItsOwn",
                  {{ItemType::Sword, 1}},
                  {},
                  {{ItemType::Sword, 1}, {ItemType::HealthPotion, 1}, {ItemType::ManaPotion, 1}, {ItemType::Sword, 1}}},
        StackCase{"CoinsAppendThenStack",
                  {{ItemType::Coin, 5}, {ItemType::Coin, 2}},
                  {},
                  {{ItemType::Sword, 1}, {ItemType::HealthPotion, 1}, {ItemType::ManaPotion, 1}, {ItemType::Coin, 7}}},
        StackCase{"TwoMedkitsAreTwoEntries",
                  {{ItemType::Medkit, 1}, {ItemType::Medkit, 1}},
                  {},
                  {{ItemType::Sword, 1},
                   {ItemType::HealthPotion, 1},
                   {ItemType::ManaPotion, 1},
                   {ItemType::Medkit, 1},
                   {ItemType::Medkit, 1}}},
        StackCase{"RemovingTheLastPotionRemovesTheEntry",
                  {},
                  {{ItemType::HealthPotion, 1}},
                  {{ItemType::Sword, 1}, {ItemType::ManaPotion, 1}}},
        StackCase{"RemovingOneOfFourLeavesThree",
                  {{ItemType::HealthPotion, 3}},
                  {{ItemType::HealthPotion, 1}},
                  {{ItemType::Sword, 1}, {ItemType::HealthPotion, 3}, {ItemType::ManaPotion, 1}}},
        StackCase{"RemovingPastZeroRemovesTheEntry",
                  {{ItemType::ManaPotion, 1}},
                  {{ItemType::ManaPotion, 5}},
                  {{ItemType::Sword, 1}, {ItemType::HealthPotion, 1}}},
        StackCase{"RemovingAnAbsentStackChangesNothing", {}, {{ItemType::Coin, 3}}, kStart},
        StackCase{
            "RemoveItemAmountNeverRemovesAMedkit",
            {{ItemType::Medkit, 1}},
            {{ItemType::Medkit, 1}},
            {{ItemType::Sword, 1}, {ItemType::HealthPotion, 1}, {ItemType::ManaPotion, 1}, {ItemType::Medkit, 1}}},
        StackCase{"RemoveItemAmountNeverRemovesASword", {}, {{ItemType::Sword, 1}}, kStart},
        // Amounts come from scene data: a stack stops at the largest (or smallest) int instead of wrapping.
        StackCase{"AStackStopsAtTheLargestInt",
                  {{ItemType::Coin, 5}, {ItemType::Coin, std::numeric_limits<int>::max()}},
                  {},
                  {{ItemType::Sword, 1},
                   {ItemType::HealthPotion, 1},
                   {ItemType::ManaPotion, 1},
                   {ItemType::Coin, std::numeric_limits<int>::max()}}},
        StackCase{"ANegativeStackStopsAtTheSmallestInt",
                  {{ItemType::Coin, -5}, {ItemType::Coin, std::numeric_limits<int>::min()}},
                  {},
                  {{ItemType::Sword, 1},
                   {ItemType::HealthPotion, 1},
                   {ItemType::ManaPotion, 1},
                   {ItemType::Coin, std::numeric_limits<int>::min()}}},
        StackCase{"AnUnknownTypeStacks",
                  {{static_cast<ItemType>(9), 2}, {static_cast<ItemType>(9), 3}},
                  {},
                  {{ItemType::Sword, 1},
                   {ItemType::HealthPotion, 1},
                   {ItemType::ManaPotion, 1},
                   {static_cast<ItemType>(9), 5}}}),
    [](const testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

TEST(Inventory, KeepsTheVeryRecordItAppendsButNotOneItMerges) {
    Inventory inventory([](const std::shared_ptr<Item>&) {});
    auto coins = MakeItem(ItemType::Coin, 5);
    inventory.AddItem(coins);
    ASSERT_EQ(inventory.GetItemList().size(), 4u);
    // Index 3 is the first place after the three starting entries. Comparing shared pointers
    // compares addresses, so this asks for the same record and not an equal one.
    EXPECT_EQ(inventory.GetItemList()[3], coins);
    auto potions = MakeItem(ItemType::HealthPotion, 3);
    inventory.AddItem(potions);
    // A merge raises the amount of the entry already there, and the record passed in must neither
    // enter the list nor be written to.
    for (const auto& entry : inventory.GetItemList()) EXPECT_NE(entry, potions);
    EXPECT_EQ(potions->amount, 3) << "the added record is not changed";
}

TEST(Inventory, RemovingItsOwnStackEntryRemovesTheWholeStack) {
    Inventory inventory([](const std::shared_ptr<Item>&) {});
    inventory.AddItem(MakeItem(ItemType::HealthPotion, 3));
    // Index 1 is the health potion stack, now 1 + 3 = 4. The argument is the list's own record, so
    // the amount to take and the amount held are the same 4 and nothing is left.
    inventory.RemoveItem(inventory.GetItemList()[1]);
    EXPECT_EQ(Contents(inventory), (Entries{{ItemType::Sword, 1}, {ItemType::ManaPotion, 1}}));
}

TEST(Inventory, RemovesASwordOnlyByIdentity) {
    Inventory inventory([](const std::shared_ptr<Item>&) {});
    auto second = MakeItem(ItemType::Sword);
    inventory.AddItem(second);
    // A sword that is not in the list matches nothing, so all four entries stay.
    inventory.RemoveItem(MakeItem(ItemType::Sword));  // equal fields, another record
    EXPECT_EQ(inventory.GetItemList().size(), 4u);
    inventory.RemoveItem(second);
    ASSERT_EQ(inventory.GetItemList().size(), 3u);
    // Had the first sword been taken instead, the health potion would have moved up to index 0.
    EXPECT_EQ(inventory.GetItemList()[0]->itemType, ItemType::Sword) << "the first sword stays";
}

TEST(Inventory, RaisesItsEventOnEveryAddAndRemoveEvenWhenNothingChanged) {
    test::TestEngine game;
    Entity& listener = game.scene().CreateEntity("Listener");
    Inventory inventory([](const std::shared_ptr<Item>&) {});
    int raised = 0;
    // The handler is bound to the listener's transform, which is why this test needs an engine and
    // an entity.
    inventory.OnItemListChanged.Subscribe(listener.transform(), [&](Inventory* sender, const NoArgs&) {
        EXPECT_EQ(sender, &inventory);
        ++raised;
    });
    inventory.AddItem(MakeItem(ItemType::Coin, 2));
    // Neither this call nor the next one changes the list: no medkit is held, and the sword is a
    // new record. The event is still raised for both, so a handler can't take it as proof of a
    // change. Together with the coins added and the stack removed that makes four.
    inventory.RemoveItemAmount(ItemType::Medkit, 1);
    inventory.RemoveItem(MakeItem(ItemType::Sword));
    inventory.RemoveItemAmount(ItemType::Coin, 9);
    EXPECT_EQ(raised, 4);
}

TEST(Inventory, UseHandsTheRecordToTheCallbackAndLeavesTheListAlone) {
    test::TestEngine game;
    Entity& listener = game.scene().CreateEntity("Listener");
    std::shared_ptr<Item> used;
    // The callback writes to a local declared before the inventory, so the local outlives it.
    Inventory inventory([&](const std::shared_ptr<Item>& item) { used = item; });
    int raised = 0;
    inventory.OnItemListChanged.Subscribe(listener.transform(), [&](Inventory*, const NoArgs&) { ++raised; });
    // Using an item does not consume it: the callback gets the listed record itself, the list
    // keeps its three entries and no event is raised. Taking the item out is left to the callback.
    inventory.UseItem(inventory.GetItemList()[1]);
    EXPECT_EQ(used, inventory.GetItemList()[1]);
    EXPECT_EQ(inventory.GetItemList().size(), 3u);
    EXPECT_EQ(raised, 0);
}

TEST(Item, StacksColoursAndNamesFollowTheTable) {
    struct Row {
        ItemType type;
        bool stacks;
        Color color;
    };
    // The last row is a value outside the named types. It must fall back to stackable and white,
    // in line with the unknown type in the stacking table.
    for (Row row : {Row{ItemType::Sword, false, {1, 1, 1, 1}}, Row{ItemType::HealthPotion, true, {1, 0, 0, 1}},
                    Row{ItemType::ManaPotion, true, {0, 0, 1, 1}}, Row{ItemType::Coin, true, {1, 1, 0, 1}},
                    Row{ItemType::Medkit, false, {1, 0, 1, 1}}, Row{static_cast<ItemType>(7), true, {1, 1, 1, 1}}}) {
        Item item;
        item.itemType = row.type;
        EXPECT_EQ(item.IsStackable(), row.stacks) << ItemTypeName(row.type);
        Color c = item.GetColor();
        // Compared as vectors so that a mismatch prints all four channels.
        EXPECT_EQ((std::vector<float>{c.r, c.g, c.b, c.a}),
                  (std::vector<float>{row.color.r, row.color.g, row.color.b, row.color.a}))
            << ItemTypeName(row.type);
    }
}

}  // namespace
}  // namespace ms::inventory
