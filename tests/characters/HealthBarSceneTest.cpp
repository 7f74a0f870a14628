#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

TEST(HealthBarScene, ClicksOnTheButtonsDamageAndHealTheBarAndCutPiecesThatFallWithNoErrorLogged) {
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("mothership-healthbar-" + std::to_string(::getpid()) + ".png");
    // Four hits, one heal, then two more hits shortly before the end so that pieces are still falling.
    std::string script;
    for (int f : {5, 10, 15, 20}) script += std::to_string(f) + " click UI/HealthBar/damageBtn\n";
    script += "30 click UI/HealthBar/healBtn\n";
    script += "100 click UI/HealthBar/damageBtn\n108 click UI/HealthBar/damageBtn\n";
    GameRun run =
        RunGame({"--headless", "--scene", "HealthBar", "--frames", "150", "--screenshot", shotFile.string()}, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const std::string& line : run.logLines) {
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
    }
    const auto* bar = run.Component("UI/HealthBar", "HealthBarCut");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ((*bar)["healthSystem"]["healthMax"], 100);
    EXPECT_EQ((*bar)["healthSystem"]["health"], 50);  // 100 - 4*10 + 10 - 2*10
    EXPECT_EQ((*bar)["piecesCut"], 6);
    const auto* fill = run.Component("UI/HealthBar/bar", "UiImage");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ((*fill)["fillAmount"].get<float>(), 0.5f);
    // The first pieces are long gone; the last two are still there and both are falling.
    int pieces = 0;
    for (const auto& e : run.dump["entities"])
        for (const auto& c : e["components"])
            if (c["type"] == "HealthBarCutFallDown") {
                ++pieces;
                EXPECT_LT(c["fields"]["fallDownTimer"].get<float>(), 0.0f) << "falling";
                EXPECT_GT(c["fields"]["fadeTimer"].get<float>(), 0.0f) << "not fading yet";
            }
    EXPECT_EQ(pieces, 2);

    std::string error;
    Image shot = Image::LoadPng(shotFile.string(), &error);
    std::filesystem::remove(shotFile);
    ASSERT_FALSE(shot.empty()) << error;
    // The red of the remaining bar and the pale cut pieces are both on screen.
    int red = 0, pale = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            Rgba8 p = shot.GetPixel(x, y);
            red += p.r > 180 && p.g < 70 && p.b < 80;
            pale += p.r > 230 && p.g > 200 && p.b > 140 && p.b < 210;
        }
    EXPECT_GT(red, 2000);
    EXPECT_GT(pale, 200);
}

}  // namespace
}  // namespace ms::test
