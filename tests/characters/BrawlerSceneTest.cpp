#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

TEST(BrawlerScene, ThePlayerWalksAndPunchesTheZombiesThatCloseInAndBeatsThemWithNoErrorLogged) {
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("mothership-brawler-" + std::to_string(::getpid()) + ".png");
    // A walk to the right and back, then the zombies come and every fifth of a second a strike goes out.
    std::string script = "1 mouse move 640 330\n2 key down D\n30 key up D\n31 key down A\n59 key up A\n";
    for (int f = 60; f < 1180; f += 12)
        script += std::to_string(f) + " mouse down 0\n" + std::to_string(f + 1) + " mouse up 0\n";
    GameRun run =
        RunGame({"--headless", "--scene", "Brawler", "--frames", "1200", "--screenshot", shotFile.string()}, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(run.logLines.empty());
    EXPECT_EQ(run.logLines[0].rfind("Scene Brawler loaded", 0), 0u);
    for (const std::string& line : run.logLines) {
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("threw"), std::string::npos) << line;
    }
    const auto* rules = run.Component("Player", "BrawlerPlayer");
    ASSERT_NE(rules, nullptr);
    EXPECT_GE((*rules)["enemiesKilled"].get<int>(), 4) << "zombies beaten";
    EXPECT_GE((*rules)["enemiesHit"].get<int>(), 8);
    EXPECT_EQ((*rules)["attacks"].get<int>(), 94);  // every click a strike
    EXPECT_GE((*rules)["hitsTaken"].get<int>(), 1) << "the zombies strike back";
    const auto* score = run.Component("Score", "TextLabel");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ((*score)["text"], "zombies beaten: " + std::to_string((*rules)["enemiesKilled"].get<int>()) +
                                    "    hits taken: " + std::to_string((*rules)["hitsTaken"].get<int>()));
    const auto* spawner = run.Component("Zombies", "KitEnemySpawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_GE((*spawner)["spawned"].get<int>(), 3 + 4);  // the beaten ones were replaced
    const auto* punch = run.Component("Player", "PlayerPunch");
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ((*punch)["SPEED"], 50.0);
    const auto* counter = run.Component("Player/HitCounter", "HitCounter");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->contains("hitCount"));

    std::string error;
    Image shot = Image::LoadPng(shotFile.string(), &error);
    std::filesystem::remove(shotFile);
    ASSERT_FALSE(shot.empty()) << error;
    // The zombies' green skin and the brawler's blue shirt on the floor.
    int green = 0, blue = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            Rgba8 p = shot.GetPixel(x, y);
            green += p.g > 150 && p.r < 170 && p.b < 120 && p.g > p.r + 20;
            blue += p.b > 150 && p.r < 110 && p.g > 90 && p.g < 160;
        }
    EXPECT_GT(green, 60);
    EXPECT_GT(blue, 20);
}

TEST(BrawlerScene, AtTheTopOfTheArenaTheCounterStaysUnderTheScoreLine) {
    // Walking up as far as the arena goes, striking upwards: the count over the player's head, even at its
    // biggest font, must not cover "zombies beaten" on the line above.
    std::string script = "1 mouse move 640 60\n2 key down W\n";
    for (int f = 200; f < 300; f += 10)
        script += std::to_string(f) + " mouse down 0\n" + std::to_string(f + 1) + " mouse up 0\n";
    GameRun run = RunGame({"--headless", "--scene", "Brawler", "--frames", "300"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto* counterEntity = run.Entity("Player/HitCounter");
    const auto* counter = run.Component("Player/HitCounter", "TextLabel");
    const auto* scoreEntity = run.Entity("Score");
    const auto* score = run.Component("Score", "TextLabel");
    ASSERT_TRUE(counterEntity && counter && scoreEntity && score);
    EXPECT_GE((*run.Component("Player/HitCounter", "HitCounter"))["hitCount"].get<int>(), 1) << "the count shows";
    // Half a line of text is at most 0.6 of the font's height in world units; the count's font stops at 12.
    float counterTop =
        (*counterEntity)["position"][1].get<float>() + 0.6f * 12.0f * (*counter)["worldUnitsPerPoint"].get<float>();
    float scoreBottom = (*scoreEntity)["position"][1].get<float>() -
                        0.6f * (*score)["fontSize"].get<float>() * (*score)["worldUnitsPerPoint"].get<float>();
    EXPECT_LT(counterTop, scoreBottom) << "player at y " << (*run.Entity("Player"))["position"][1];
}

}  // namespace
}  // namespace ms::test
