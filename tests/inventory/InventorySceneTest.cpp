#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

std::string Script(const char* name = "Inventory.input") { return TestDataText(name); }

using Json = nlohmann::json;

/// The live slots of the panel: the active copies of the template.
int SlotCount(const GameRun& run) {
    int n = 0;
    for (const auto& e : run.dump["entities"])
        n += e["path"] == "UI/InventoryPanel/itemSlotContainer/itemSlotTemplate" && e["active"] == true;
    return n;
}

Json Items(const std::initializer_list<std::pair<int, int>> entries) {
    Json list = Json::array();
    for (auto [type, amount] : entries) list.push_back({{"amount", amount}, {"itemType", type}});
    return list;
}

// The script walks right over a stack of three health potions, five coins and a medkit, then clicks the
// panel: the potion slot twice, the medkit (on the second row), a right click on the coins, then the sword.
TEST(InventoryScene, WalkingOverItemsPicksThemUpAndAPotionHealsAndFlashesThePlayer) {
    GameRun run = RunGame({"--headless", "--scene", "Inventory", "--frames", "186"}, Script());
    ExpectCleanRun(run);
    const auto* player = run.Component("Player", "PlayerInventory");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ((*player)["itemsPickedUp"], 3);
    EXPECT_EQ((*player)["inventory"]["itemList"], Items({{0, 1}, {1, 3}, {2, 1}, {3, 5}, {4, 1}}));
    EXPECT_EQ((*player)["healthSystem"]["health"], 65) << "40 at the start, one potion of 25";
    EXPECT_EQ(SlotCount(run), 5);
    const auto* flash = run.Component("Player", "TintFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_GT((*flash)["tint"][3].get<float>(), 0.0f) << "the heal still shows on the player";
    const auto* status = run.Component("UI/StatusPanel/status", "Text");
    ASSERT_NE(status, nullptr);
    EXPECT_NE((*status)["text"].get<std::string>().find("Health 65 / 100"), std::string::npos);
}

TEST(InventorySceneEnd, UsesHealsDropsTheCoinsWithAPushAndDrawsTheSword) {
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("mothership-inventory-" + std::to_string(::getpid()) + ".png");
    GameRun run =
        RunGame({"--headless", "--scene", "Inventory", "--frames", "300", "--screenshot", shotFile.string()}, Script());
    ExpectCleanRun(run);
    const auto* player = run.Component("Player", "PlayerInventory");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ((*player)["inventory"]["itemList"], Items({{0, 1}, {1, 2}, {2, 1}}));
    EXPECT_EQ((*player)["healthSystem"]["health"], 100);
    EXPECT_EQ((*player)["itemsUsed"], 3);
    EXPECT_EQ((*player)["swordEquipped"], true);
    EXPECT_EQ(SlotCount(run), 3);

    // The five coins lie in the world again, pushed on past the 8 units they were dropped at.
    const Json* playerEntity = run.Entity("Player");
    ASSERT_NE(playerEntity, nullptr);
    int coinStacks = 0;
    for (const auto& e : run.dump["entities"])
        for (const auto& c : e["components"])
            if (c["type"] == "ItemWorld" && c["fields"]["item"]["itemType"] == 3 &&
                c["fields"]["item"]["amount"] == 5) {
                ++coinStacks;
                float dx = e["position"][0].get<float>() - (*playerEntity)["position"][0].get<float>();
                float dy = e["position"][1].get<float>() - (*playerEntity)["position"][1].get<float>();
                EXPECT_GT(std::hypot(dx, dy), 9.0f);
            }
    EXPECT_EQ(coinStacks, 1);

    std::string error;
    Image shot = Image::LoadPng(shotFile.string(), &error);
    std::filesystem::remove(shotFile);
    ASSERT_FALSE(shot.empty()) << error;
    // Three filled slots on the panel's first row: the sword's steel, the red potion, the blue potion.
    auto near = [&](int cx, int cy, auto&& pred) {
        int n = 0;
        for (int y = cy - 25; y <= cy + 25; ++y)
            for (int x = cx - 25; x <= cx + 25; ++x) n += pred(shot.GetPixel(x, y));
        return n;
    };
    EXPECT_GT(near(1055, 515, [](Rgba8 p) { return p.r > 180 && p.g < 90 && p.b < 90; }), 100);
    EXPECT_GT(near(1130, 515, [](Rgba8 p) { return p.b > 180 && p.r < 110; }), 100);
    EXPECT_EQ(near(1205, 515, [](Rgba8 p) { return p.r > 200 && p.g > 170 && p.b < 100; }), 0) << "no coins left";
}

// Dropped 8 units from a player standing at the wall, a stack lands inside or past it: it must come back
// onto the floor, where the player can reach it, and nothing may be lost or doubled on the way.
TEST(InventoryScene, StacksDroppedAtTheWallStayOnTheFloorAndAllAreAccountedFor) {
    for (const char* seed : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        GameRun run = RunGame({"--headless", "--scene", "Inventory", "--frames", "960", "--seed", seed},
                              Script("InventoryWallDrops.input"));
        ExpectCleanRun(run);
        const auto* player = run.Component("Player", "PlayerInventory");
        ASSERT_NE(player, nullptr);
        int total[5] = {};
        for (const auto& item : (*player)["inventory"]["itemList"])
            total[item["itemType"].get<int>()] += item["amount"].get<int>();
        int lying = 0;
        for (const auto& e : run.dump["entities"])
            for (const auto& c : e["components"])
                if (c["type"] == "ItemWorld") {
                    ++lying;
                    total[c["fields"]["item"]["itemType"].get<int>()] += c["fields"]["item"]["amount"].get<int>();
                    const float x = e["position"][0].get<float>(), y = e["position"][1].get<float>();
                    EXPECT_TRUE(x > -104.0f && x < 104.0f && y > -56.0f && y < 40.0f)
                        << e["path"] << " lies at " << x << ", " << y << ", off the floor";
                }
        EXPECT_GE(lying, 5) << "most stacks lie in the world";
        // The start's sword and potions and the eight pick-ups.
        const int expected[5] = {2, 5, 3, 8, 2};
        for (int type = 0; type < 5; ++type) EXPECT_EQ(total[type], expected[type]) << "item type " << type;
    }
}

}  // namespace
}  // namespace ms::test
