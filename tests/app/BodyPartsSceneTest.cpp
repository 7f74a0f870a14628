/*
 * Runs the BodyParts scene headless twice and judges it from the outside, by exit code, log lines,
 * the dumped entities and a screenshot. The first test only lets the scene play and checks what is
 * in it and on the picture. The second plays it through an input script and reads the outcome from
 * the dumped component fields.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

TEST(BodyPartsScene, OpensByNameDrawsEveryAnimationTypeInEveryDirectionAndLogsNoError) {
    // The process id keeps test processes running side by side from sharing one screenshot file.
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("mothership-bodyparts-" + std::to_string(::getpid()) + ".png");
    GameRun run = RunGame({"--headless", "--scene", "BodyParts", "--frames", "120", "--screenshot", shotFile.string()});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The load line must be the only one, so any extra line fails the test, whatever it says.
    ASSERT_EQ(run.logLines.size(), 1u) << run.logLines.back();
    EXPECT_EQ(run.logLines[0].rfind("Scene BodyParts loaded", 0), 0u);
    int showcases = 0;
    // Each comparison adds 0 or 1; the total expected below is 130.
    for (const auto& e : run.dump["entities"])
        for (const auto& c : e["components"]) showcases += c["type"] == "UnitShowcase";
    EXPECT_EQ(showcases, 16 * 8 + 2);
    EXPECT_NE(run.Component("Grid/dZombie_Attack/DownLeft", "UnitShowcase"), nullptr);
    const auto* pistol = run.Component("WeaponPistol", "WeaponShowcase");
    ASSERT_NE(pistol, nullptr);
    EXPECT_TRUE((*pistol).contains("aimAngle"));
    std::string error;
    Image shot = Image::LoadPng(shotFile.string(), &error);
    // Removed before the assertion, which would leave the test and the file behind.
    std::filesystem::remove(shotFile);
    ASSERT_FALSE(shot.empty()) << error;
    // Characters, not just the backdrop: count the pixels of the brawler's blue jacket.
    int jacket = 0;
    // Every second pixel both ways is one in four, so 500 hits stand for about 2000 pixels of the
    // picture.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            Rgba8 p = shot.GetPixel(x, y);
            jacket += p.b > 150 && p.r < 110 && p.g > 90 && p.g < 160;
        }
    EXPECT_GT(jacket, 500);
}

TEST(BodyPartsScene, TheBrawlerWalksWithTheKeysAndItsPunchesHurtTheZombies) {
    // Walk right into the arena, let the zombies come, then strike towards them again and again.
    std::string script = "1 mouse move 1100 640\n2 key down D\n40 key up D\n";
    // Twenty clicks, at frames 150, 164 and so on up to 416, each held for one frame; the last is
    // let go at 417, before the run ends at 430.
    for (int f = 150; f < 420; f += 14)
        script += std::to_string(f) + " mouse down 0\n" + std::to_string(f + 1) + " mouse up 0\n";
    GameRun run = RunGame({"--headless", "--scene", "BodyParts", "--frames", "430"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Looser than the first test: lines written during play are allowed unless they contain
    // "Error".
    for (const std::string& line : run.logLines) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    const auto* brawler = run.Component("Player", "BrawlerDemo");
    ASSERT_NE(brawler, nullptr);
    EXPECT_GT((*brawler)["strikesLanded"].get<int>(), 2);
    const auto* player = run.Entity("Player");
    EXPECT_GT((*player)["position"][0].get<float>(), 40.0f + 30.0f);  // walked right
    const auto* spawner = run.Component("Zombies", "KitEnemySpawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_GT((*spawner)["spawned"].get<int>(), 3) << "no zombie was killed and replaced";
}

}  // namespace
}  // namespace ms::test
