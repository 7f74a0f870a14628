/*
 * Plays the Platformer scene headless with scripted keys and judges the run by its exit code, its
 * log, the entities dumped at the end and, in the first test, a screenshot. One run jumps the
 * first gap and has to end on the second island; the other runs into the gap and has to end with a
 * new player on the first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

void ExpectNoErrorLines(const GameRun& run) {
    for (const std::string& line : run.logLines) {
        // Leaving out the first letter matches both "Error" and "error".
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("threw"), std::string::npos) << line;
        EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
    }
}

TEST(PlatformerScene, ThePlayerRunsRightAndJumpsTheFirstGapOntoTheNextIsland) {
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's picture.
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("mothership-platformer-" + std::to_string(::getpid()) + ".png");
    // The first island ends at x = 48 and the next begins at 64: jump about 8 units before the edge.
    GameRun run = RunGame({"--headless", "--scene", "Platformer", "--frames", "150", "--screenshot", shotFile.string()},
                          "5 key down D\n64 key down Space\n65 key up Space\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ExpectNoErrorLines(run);
    const auto* player = run.Entity("Player");
    ASSERT_NE(player, nullptr);
    float x = (*player)["position"][0].get<float>(), y = (*player)["position"][1].get<float>();
    // Between 64 and 112 with y near 0, the player has crossed the gap and has not fallen.
    EXPECT_GT(x, 64.0f);
    EXPECT_LT(x, 112.0f);
    EXPECT_NEAR(y, 0.0f, 0.1f) << "standing on the second island";
    const auto* platformer = run.Component("Player", "PlayerPlatformer");
    ASSERT_NE(platformer, nullptr);
    EXPECT_FALSE((*platformer)["isDead"].get<bool>());
    EXPECT_EQ((*run.Component("Player", "Player_Base"))["unitAnimation"], "dBareHands_Walk");

    std::string error;
    Image shot = Image::LoadPng(shotFile.string(), &error);
    // Removed before the check, so a picture that cannot be read is not left behind either.
    std::filesystem::remove(shotFile);
    ASSERT_FALSE(shot.empty()) << error;
    // Grass on the islands and the player's blue jacket are on screen.
    int grass = 0, jacket = 0;
    // Taking every second pixel both ways looks at a quarter of the picture, so 200 grass samples
    // stand for about 800 pixels.
    for (int py = 0; py < shot.height(); py += 2)
        for (int px = 0; px < shot.width(); px += 2) {
            Rgba8 p = shot.GetPixel(px, py);
            grass += p.g > 140 && p.r < 120 && p.b < 90;
            jacket += p.b > 150 && p.r < 110 && p.g > 90 && p.g < 160;
        }
    EXPECT_GT(grass, 200);
    EXPECT_GT(jacket, 20);
}

TEST(PlatformerScene, AFallIntoTheFirstGapKillsThePlayerOnceAndTheLevelStartsAgain) {
    // Running on without a jump drops the player into the pit; 1.5 s after the death the level reloads.
    GameRun run = RunGame({"--headless", "--scene", "Platformer", "--frames", "320"}, "5 key down D\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ExpectNoErrorLines(run);
    // The script never lets go of D, so this also shows that the wait for the restart does not
    // report the same death again.
    EXPECT_EQ(run.LogCount("Platformer: fell at x"), 1);
    EXPECT_EQ(run.LogCount("Scene Platformer loaded"), 2);
    const auto* platformer = run.Component("Player", "PlayerPlatformer");
    ASSERT_NE(platformer, nullptr);
    EXPECT_FALSE((*platformer)["isDead"].get<bool>()) << "a new player after the reload";
    const auto* player = run.Entity("Player");
    // D is still down after the reload, so the new player sets off at once; below 48 it is still
    // on the first island.
    EXPECT_GT((*player)["position"][0].get<float>(), 0.0f) << "running again from the start";
    EXPECT_LT((*player)["position"][0].get<float>(), 48.0f);
    EXPECT_FALSE((*run.Entity("HUD/FellPanel"))["active"].get<bool>());
}

}  // namespace
}  // namespace ms::test
