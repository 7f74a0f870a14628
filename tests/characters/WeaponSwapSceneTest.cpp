#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

TEST(WeaponSwapScene, EveryWeaponIsUsedInTurnAndTheGunOnlySaysItCannotDamageTheDummies) {
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("mothership-weaponswap-" + std::to_string(::getpid()) + ".png");
    // The mouse over the first dummy: the pistol, the shotgun, two sword swings, a punch and a kick, the
    // green flash, then the shotgun once more for the picture.
    std::string script =
        "1 mouse move 1000 231\n10 mouse down 0\n40 mouse up 0\n"
        "50 key down I\n51 key up I\n60 mouse down 0\n90 mouse up 0\n"
        "100 key down U\n101 key up U\n110 mouse down 0\n111 mouse up 0\n116 mouse down 0\n117 mouse up 0\n"
        "140 key down T\n141 key up T\n150 mouse down 0\n151 mouse up 0\n156 mouse down 0\n157 mouse up 0\n"
        "180 key down O\n181 key up O\n182 key down I\n183 key up I\n190 mouse down 0\n193 mouse up 0\n";
    GameRun run =
        RunGame({"--headless", "--scene", "WeaponSwap", "--frames", "192", "--screenshot", shotFile.string()}, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(run.logLines.empty());
    EXPECT_EQ(run.logLines[0].rfind("Scene WeaponSwap loaded", 0), 0u);
    for (const std::string& line : run.logLines) {
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("threw"), std::string::npos) << line;
    }
    EXPECT_GE(run.LogCount("Cannot Damage!"), 4);

    const auto* swap = run.Component("Player", "PlayerSwapAimNormal");
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ((*swap)["weaponType"], 1);  // the shotgun at the end
    int shots = (*swap)["shotsDrawn"].get<int>(), tracers = (*swap)["tracersDrawn"].get<int>();
    EXPECT_GE(shots, 6);
    EXPECT_GE(tracers - shots, 4 * 3) << "three or more shotgun shots with their four extra pellets";
    EXPECT_EQ((*swap)["cannotDamage"].get<int>(), run.LogCount("Cannot Damage!"));
    const auto* sound = run.Component("Player", "ShotSound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ((*sound)["shotsSounded"].get<int>(), shots) << "every gun shot is heard";
    const auto* sword = run.Component("Player", "PlayerSword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ((*sword)["swings"], 2);
    const auto* punch = run.Component("Player", "PlayerPunch");
    ASSERT_NE(punch, nullptr);
    EXPECT_TRUE(punch->contains("attackAngle")) << "a punch was thrown";
    const auto* shells = run.Component("Kit Shells", "ShellSpawner");
    ASSERT_NE(shells, nullptr);
    EXPECT_GE((*shells)["shellCount"].get<int>(), shots);
    const auto* dummy = run.Component("Dummy1", "KitEnemy");
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ((*dummy)["health"], 100);

    std::string error;
    Image shot = Image::LoadPng(shotFile.string(), &error);
    std::filesystem::remove(shotFile);
    ASSERT_FALSE(shot.empty()) << error;
    // The legend's yellow keys and the tracers' warm streaks.
    int yellow = 0, streak = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            Rgba8 p = shot.GetPixel(x, y);
            yellow += x < 320 && p.r > 200 && p.g > 170 && p.b < 110;
            streak += x > 730 && x < 1080 && y > 160 && y < 340 && p.r > 220 && p.g > 170 && p.b > 120;
        }
    EXPECT_GT(yellow, 20);
    EXPECT_GT(streak, 40) << "the last shotgun shot's tracers";
}

// The range is a floor with edges: whatever is in hand, walking on towards an edge stops the player at it, in
// sight (its feet 4 units inside the floor's sides and bottom, and low enough for its head under the top).
struct EdgeWalk {
    const char* weaponKey;
    const char* walkKey;
    int axis;  ///< 0: x, 1: y
    float edge;
};

TEST(WeaponSwapScene, WalkingOnTowardsAnEdgeWithAnyWeaponStopsThePlayerAtIt) {
    const EdgeWalk cases[] = {
        {"T", "A", 0, -114.0f}, {"Y", "W", 1, 44.0f}, {"U", "D", 0, 114.0f}, {"I", "S", 1, -64.0f}};
    for (const EdgeWalk& c : cases) {
        SCOPED_TRACE(std::string(c.weaponKey) + " then " + c.walkKey);
        GameRun run = RunGame({"--headless", "--scene", "WeaponSwap", "--frames", "330"},
                              std::string("2 key down ") + c.weaponKey + "\n3 key up " + c.weaponKey + "\n5 key down " +
                                  c.walkKey + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto* player = run.Entity("Player");
        ASSERT_NE(player, nullptr);
        EXPECT_NEAR((*player)["position"][c.axis].get<float>(), c.edge, 1e-3f);
        EXPECT_NEAR((*player)["position"][1 - c.axis].get<float>(), -10.0f, 1e-3f) << "the other way it stays put";
    }
}

}  // namespace
}  // namespace ms::test
