#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

// The player holds the button and sweeps its aim round and round at 150 pixels from the middle of the
// screen, where it stands, with a few steps aside, while the first wave walks in from the gates.
std::string SweepingScript(int frames) {
    std::string script = "0 mouse move 800 360\n20 mouse down 0\n";
    for (int f = 20; f < frames; f += 2) {
        const float a = static_cast<float>(f) * 1.5f * 3.14159265f / 180.0f;
        script += std::to_string(f) + " mouse move " + std::to_string(640 + static_cast<int>(170 * std::cos(a))) + " " +
                  std::to_string(360 - static_cast<int>(170 * std::sin(a))) + "\n";
        if (f == 300) script += "300 key down D\n";
        if (f == 360) script += "360 key up D\n";
        if (f == 600) script += "600 key down W\n";
        if (f == 640) script += "640 key up W\n";
    }
    return script;
}

TEST(ShooterScene, TheSweepingPlayerKillsEnemiesOfTheFirstWaveAndTheirShotsHurtItWithNoErrorLogged) {
    const int frames = 700;
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("mothership-shooter-" + std::to_string(::getpid()) + ".png");
    GameRun run = RunGame(
        {"--headless", "--scene", "Shooter", "--frames", std::to_string(frames), "--screenshot", shotFile.string()},
        SweepingScript(frames));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const std::string& line : run.logLines) {
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("threw"), std::string::npos) << line;
    }
    const auto* game = run.Component("Game", "ShooterGame");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ((*game)["wave"], 1);
    EXPECT_GE((*game)["kills"].get<int>(), 1) << "enemies died";
    EXPECT_GE((*game)["shotsTaken"].get<int>(), 1) << "the aiming enemies' shots reached the player";
    EXPECT_FALSE((*game)["playerDead"].get<bool>());

    const auto* player = run.Component("Player", "PlayerAim");
    ASSERT_NE(player, nullptr);
    const int health = (*player)["healthSystem"]["health"];
    EXPECT_LT(health, 100);
    // Every loss is accounted for: 1 per shot, 2 per strike of a chasing enemy.
    EXPECT_EQ(100 - health, (*game)["shotsTaken"].get<int>() + 2 * (*game)["strikesTaken"].get<int>());
    const auto* gun = run.Component("Player", "ShooterGun");
    ASSERT_NE(gun, nullptr);
    EXPECT_GT((*gun)["shotsFired"].get<int>(), 60);  // held for 680 frames at one shot per 0.15 s
    EXPECT_GE((*gun)["hits"].get<int>(), 4);         // a chasing enemy takes four hits
    const auto* bar = run.Component("UI/HealthBar/bar", "UiImage");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR((*bar)["fillAmount"].get<float>(), health / 100.0f, 1e-5f);
    const auto* tracks = run.Component("Game", "ShooterTracks");
    ASSERT_NE(tracks, nullptr);
    EXPECT_GT((*tracks)["footprints"].get<int>(), 20);
    EXPECT_GT((*tracks)["puffs"].get<int>(), 10);

    std::string error;
    Image shot = Image::LoadPng(shotFile.string(), &error);
    std::filesystem::remove(shotFile);
    ASSERT_FALSE(shot.empty()) << error;
    int blood = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            Rgba8 p = shot.GetPixel(x, y);
            blood += p.r > 120 && p.g < 40 && p.b < 40;
        }
    EXPECT_GT(blood, 100) << "the blood of the hits lies on the ground";
}

}  // namespace
}  // namespace ms::test
