#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

// The view is 213 x 120 world units on the 1280 x 720 screen: 6 pixels per unit around (640, 360).
struct Point {
    float x, y;
};
Point ToWorld(float px, float py) { return {(px - 640.0f) / 6.0f, (360.0f - py) / 6.0f}; }

float DistanceTo(const nlohmann::json& entity, Point p) {
    return std::hypot(entity["position"][0].get<float>() - p.x, entity["position"][1].get<float>() - p.y);
}

TEST(ClickToMoveScene, TheMarineWalksToEachClickedPointAndThePlayerStandsBesideIt) {
    GameRun run = RunGame({"--headless", "--scene", "ClickToMove", "--frames", "420"},
                          "10 mouse move 1000 250\n10 mouse down 0\n11 mouse up 0\n"
                          "200 mouse move 300 500\n200 mouse down 0\n201 mouse up 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const std::string& line : run.logLines) {
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("threw"), std::string::npos) << line;
    }
    Point clicked = ToWorld(300, 500);
    const auto* marine = run.Entity("Marine");
    ASSERT_NE(marine, nullptr);
    EXPECT_LE(DistanceTo(*marine, clicked), 1.0f);
    const auto* handler = run.Component("Marine", "CharacterPositionMovementHandler");
    ASSERT_NE(handler, nullptr);
    EXPECT_NEAR((*handler)["targetPosition"][0].get<float>(), clicked.x, 1e-3f);
    EXPECT_EQ((*handler)["targetPosition"][2].get<float>(), 0.0f);
    EXPECT_EQ((*handler)["unitAnimation"], "dMarine_Idle");
    EXPECT_EQ((*handler)["direction"], "Left") << "facing the way it walked, 20 degrees below left";
    // The player came from the right of the second click and stands 10 units to its right.
    const auto* player = run.Entity("Player");
    EXPECT_LE(DistanceTo(*player, {clicked.x + 10.0f, clicked.y}), 1.0f);
    EXPECT_EQ((*run.Component("Player", "Player_Base"))["unitAnimation"], "dBareHands_Idle");
    const auto* marker = run.Component("ClickMarker", "ClickMarker");
    EXPECT_EQ((*marker)["clicks"], 2);
    EXPECT_FALSE((*marker)["shown"].get<bool>()) << "faded once the marine arrived";
    EXPECT_LE(DistanceTo(*run.Entity("ClickMarker"), clicked), 1e-3f);
}

TEST(ClickToMoveScene, TheRingMarksTheClickWhileBothWalkThere) {
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("mothership-clicktomove-" + std::to_string(::getpid()) + ".png");
    GameRun run = RunGame({"--headless", "--scene", "ClickToMove", "--frames", "60", "--screenshot", shotFile.string()},
                          "10 mouse move 1000 250\n10 mouse down 0\n11 mouse up 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE((*run.Component("ClickMarker", "ClickMarker"))["shown"].get<bool>());
    EXPECT_EQ((*run.Component("Marine", "CharacterPositionMovementHandler"))["unitAnimation"], "dMarine_Walk");
    std::string error;
    Image shot = Image::LoadPng(shotFile.string(), &error);
    std::filesystem::remove(shotFile);
    ASSERT_FALSE(shot.empty()) << error;
    // Gold around the clicked pixel (1000, 250); the marine's green armour and the player's blue jacket.
    int gold = 0, armour = 0, jacket = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            Rgba8 p = shot.GetPixel(x, y);
            bool isGold = p.r > 220 && p.g > 170 && p.b < 90;
            gold += isGold && std::abs(x - 1000) < 60 && std::abs(y - 250) < 30;
            armour += p.g > 110 && p.r < 110 && p.b < 90 && p.g > p.r + 30;
            jacket += p.b > 150 && p.r < 110 && p.g > 90 && p.g < 160;
        }
    EXPECT_GT(gold, 150);
    EXPECT_GT(armour, 150);
    EXPECT_GT(jacket, 50);
}

// A click where a character standing on it would be out of sight (its feet at the top of the screen, or on the
// help plate) sends both only as far as they stay in view: the square's walkable area ends 34 units up,
// 58 down and 102 to either side.
struct EdgeClick {
    const char* what;
    int px, py;
    Point expected;  ///< where the marine stops and the ring is drawn
    float besideX;   ///< where the player stands beside it
};

TEST(ClickToMoveScene, AClickNearTheEdgeOrOnTheHelpStopsBothWhereTheyAreStillSeen) {
    const EdgeClick cases[] = {
        {"on the help plate", 1100, 40, {ToWorld(1100, 40).x, 34.0f}, ToWorld(1100, 40).x - 10.0f},
        {"the top left corner", 0, 0, {-102.0f, 34.0f}, -92.0f},
        {"the bottom right corner", 1279, 719, {102.0f, -58.0f}, 92.0f},
    };
    for (const EdgeClick& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = RunGame({"--headless", "--scene", "ClickToMove", "--frames", "300"},
                              "10 mouse move " + std::to_string(c.px) + " " + std::to_string(c.py) +
                                  "\n10 mouse down 0\n11 mouse up 0\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto* marine = run.Entity("Marine");
        ASSERT_NE(marine, nullptr);
        EXPECT_LE(DistanceTo(*marine, c.expected), 1.0f)
            << (*marine)["position"][0] << ", " << (*marine)["position"][1];
        EXPECT_LE(DistanceTo(*run.Entity("ClickMarker"), c.expected), 1e-3f) << "the ring marks where they go";
        EXPECT_FALSE((*run.Component("ClickMarker", "ClickMarker"))["shown"].get<bool>()) << "it faded on arrival";
        EXPECT_LE(DistanceTo(*run.Entity("Player"), {c.besideX, c.expected.y}), 1.0f)
            << (*run.Entity("Player"))["position"][0] << ", " << (*run.Entity("Player"))["position"][1];
    }
}

}  // namespace
}  // namespace ms::test
