// The Windows scene as a player meets it, through the executable: a window dragged by its title bar, the
// attack button clicked twice, tooltips under the mouse, the blocker. The pixels come from the layout in
// tools/scenes/windows_scene.py on the 1280 x 720 headless screen (one pixel per UI unit).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/Runner.h"

namespace ms::test {
namespace {

/// Every log line is the scene's load line: no bad field, reference, asset or fault.
void ExpectCleanLog(const GameRun& run) {
    for (const std::string& line : run.logLines) EXPECT_TRUE(line.starts_with("Scene Windows loaded")) << line;
}

int IndexOf(const GameRun& run, const std::string& path) {
    const auto& entities = run.dump["entities"];
    for (size_t i = 0; i < entities.size(); ++i)
        if (entities[i]["path"] == path) return static_cast<int>(i);
    return -1;
}

// The unit window's title bar is at (380, 224) on screen; dragged by (100, 60) its attack button comes to
// (610, 460).
constexpr const char* kDragAndAttack = R"(5 mouse move 380 224
6 mouse down 0
7 mouse move 400 236
8 mouse move 420 248
9 mouse move 440 260
10 mouse move 460 272
11 mouse move 480 284
12 mouse up 0
20 click UI/Windows/UnitWindow/attackBtn
40 click UI/Windows/UnitWindow/attackBtn
50 mouse move 610 460
)";

TEST(WindowsScene, ADraggedWindowComesToTheFrontAndItsAttackCoolsDownWithALiveTooltipAndAWarning) {
    GameRun run = RunGame({"--scene", "Windows", "--headless", "--frames", "60"}, kDragAndAttack);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ExpectCleanLog(run);

    const auto* rect = run.Component("UI/Windows/UnitWindow", "RectTransform");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ((*rect)["anchoredPosition"], nlohmann::json::array({-160.0, -70.0})) << "from (-260, -10)";
    EXPECT_GT(IndexOf(run, "UI/Windows/UnitWindow"), IndexOf(run, "UI/Windows/ItemsWindow"))
        << "pressed last, drawn in front";

    const auto* window = run.Component("UI/Windows/UnitWindow", "Window");
    ASSERT_NE(window, nullptr);
    // Attacked at frame 20 and not again at 40: 40 frames of 1/60 s have run off the 5 seconds.
    EXPECT_NEAR((*window)["attackCooldown"].get<float>(), 5.0f - 40.0f / 60.0f, 0.02f);
    EXPECT_EQ((*run.Component("UI/Windows/UnitWindow/Order", "Text"))["text"], "Attacking");

    const auto* warning = run.Component("Kit Warning Tooltip", "WarningTooltip");
    ASSERT_NE(warning, nullptr) << "the second click warned";
    EXPECT_EQ((*warning)["text"], "Cannot attack!");
    EXPECT_NEAR((*warning)["remaining"].get<float>(), 2.0f - 20.0f / 60.0f, 0.02f);

    const auto* tooltip = run.Component("UI/Tooltip", "Tooltip");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ((*tooltip)["isShown"], true);
    EXPECT_EQ((*tooltip)["text"], "Attack, 4.33");
}

// The potion's button is at (778, 435); BLOCK at the lower right, the blocker over everything.
TEST(WindowsScene, AnItemButtonShowsItsItemAndTheBlockerStopsClicksUntilLetGo) {
    GameRun run = RunGame({"--scene", "Windows", "--headless", "--frames", "50"}, R"(5 click UI/BlockButton
10 click UI/Windows/UnitWindow/attackBtn
20 click UI/Blocker/LetGo
30 click UI/Windows/UnitWindow/attackBtn
40 mouse move 778 435
)");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ExpectCleanLog(run);
    // Only the click after the blocker went started the cooldown (20 frames ago).
    EXPECT_NEAR((*run.Component("UI/Windows/UnitWindow", "Window"))["attackCooldown"].get<float>(),
                5.0f - 20.0f / 60.0f, 0.02f);
    EXPECT_EQ((*run.Entity("UI/Blocker"))["active"], false);
    EXPECT_EQ(run.Component("Kit Warning Tooltip", "WarningTooltip"), nullptr) << "no attack was refused";

    const auto* tooltip = run.Component("UI/Tooltip", "Tooltip");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ((*tooltip)["isShown"], true);
    EXPECT_EQ((*tooltip)["text"], "Health Potion\nDrink to close your wounds.\nSTR 0   DEX 0   CON 3");
}

// From the start menu: SANDBOX, the Windows row, the loading screen, the scene; Escape leads back to the list.
TEST(WindowsScene, OpensFromTheSandboxPickerThroughTheLoadingScreenAndEscapeLeadsBack) {
    const std::string pick = "5 click MainPanel/SandboxButton\n10 click SandboxPanel/List/Windows\n";
    GameRun in = RunGame({"--scene", "StartMenu", "--headless", "--frames", "60"}, pick);
    ASSERT_EQ(in.exitCode, 0) << in.stderrText;
    EXPECT_EQ(in.dump["scene"], "Windows");
    std::vector<std::string> loads;
    for (const std::string& line : in.logLines)
        if (line.starts_with("Scene ")) loads.push_back(line.substr(0, line.find(" loaded")));
    EXPECT_EQ(loads, (std::vector<std::string>{"Scene StartMenu", "Scene Loading", "Scene Windows"}));
    EXPECT_NE(in.Entity("SandboxReturn/Canvas/Back"), nullptr) << "the way back came along";

    GameRun back = RunGame({"--scene", "StartMenu", "--headless", "--frames", "75"},
                           pick + "60 key down Escape\n61 key up Escape\n");
    ASSERT_EQ(back.exitCode, 0) << back.stderrText;
    EXPECT_EQ(back.dump["scene"], "StartMenu");
    EXPECT_EQ((*back.Component("Menu", "SandboxPicker"))["open"], true);
    EXPECT_EQ(back.LogCount("Error"), 0);
}

}  // namespace
}  // namespace ms::test
