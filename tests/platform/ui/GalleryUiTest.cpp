/*
 * Runs the Gallery scene headless for 40 frames with scripted input, then reads the final state of
 * the joystick, button and window from the run's result.
 */
#include <gtest/gtest.h>

#include "tests/app/Runner.h"

namespace ms::test {
namespace {

TEST(GalleryUi, TheScriptDragsTheJoystickClicksTheButtonAndMovesThePanel) {
    GameRun run = RunGame({"--scene", "Gallery", "--headless", "--frames", "40"}, TestDataText("GalleryUi.input"));
    // Checked first, with the program's error text, since a failed run has no component state
    // worth reading.
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const nlohmann::json* stick = run.Component("UI/Stick", "Joystick");
    ASSERT_NE(stick, nullptr);
    // Still held, so the values below are those of a drag in progress at the last frame.
    EXPECT_TRUE((*stick)["isHeld"].get<bool>());
    EXPECT_NEAR((*stick)["horizontal"].get<float>(), 0.7f, 1e-4f);
    EXPECT_NEAR((*stick)["vertical"].get<float>(), 0.5f, 1e-4f);
    EXPECT_EQ((*run.Component("UI/StickValues", "Text"))["text"], "x 0.70  y 0.50");

    EXPECT_EQ((*run.Component("UI", "UiDemo"))["clicks"], 2);
    EXPECT_EQ((*run.Component("UI/Window/Counter", "Text"))["text"], "Clicks: 2");

    // 120 pixels right and 118 up at one pixel per UI unit, from (0, 20).
    const nlohmann::json* window = run.Component("UI/Window", "RectTransform");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((*window)["anchoredPosition"], nlohmann::json::array({120.0, 138.0}));
}

}  // namespace
}  // namespace ms::test
