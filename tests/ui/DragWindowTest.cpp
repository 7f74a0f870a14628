// Windows dragged by their title bars at any UI scale, brought to the front when pressed, and the blocker
// that covers them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/Harness.h"
#include "ui/DragWindow.h"
#include "ui/UI_Blocker.h"

namespace ms {
namespace {

// Drives a small UI built from JSON with scripted mouse input and checks where its windows,
// blocker and button clicks end up. `Panel` puts two windows from `WindowJson`, a button and a
// blocker under one canvas, and `Desk` builds that in its own engine. `Drag` and `DragFrom` write
// a mouse script, play it and step past its end, so a test can read positions as soon as they
// return. Pointer positions are screen pixels with y running down, while `anchoredPosition` is in
// panel units with y running up, so vertical signs flip between the two.
std::string WindowJson(const char* name, float x) {
    return std::string(R"({"name": ")") + name + R"(", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [)" +
           std::to_string(x) + R"(, 50], "sizeDelta": [150, 100]},
      {"type": "UiImage"}], "children": [
      {"name": "titleBar", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 20]},
        {"type": "UiImage"}, {"type": "DragWindow"}]}]})";
}

/// Two windows on a panel of scale factor `scale`, side by side, and a blocker and a button over them.
std::string Panel(float scale) {
    // The order of the children matters: Windows, Button and Blocker get sibling indices 0, 1 and
    // 2. A spans x 20 to 170, B 200 to 350 and the button 400 to 460, so none overlaps another.
    // The blocker starts with an offset of 5 and a size of -40 so that a test can see these set to
    // zero.
    return R"({"name": "UI", "components": [{"type": "Canvas", "scaleMode": 0, "scaleFactor": )" +
           std::to_string(scale) + R"(}], "children": [
      {"name": "Windows", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [)" +
           WindowJson("A", 20) + "," + WindowJson("B", 200) + R"(]},
      {"name": "Button", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [400, 20], "sizeDelta": [60, 30]}, {"type": "UiImage"}, {"type": "Button"}]},
      {"name": "Blocker", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [5, 5],
         "sizeDelta": [-40, -40]}, {"type": "UiImage"}, {"type": "UI_Blocker"}]}]})";
}

/// The panel of `Panel(scale)` in an engine of its own.
struct Desk {
    // One step runs before a test reads rectangles or finds components, so the built panel has had
    // a frame.
    explicit Desk(float scale) {
        t.Build(Panel(scale));
        t.Step();
    }
    // Looks the window up by path on each call, so a change in sibling order does not matter. The
    // result is dereferenced unchecked: `name` must be "A" or "B".
    RectTransform& Window(const char* name) {
        return *t.Find(std::string("UI/Windows/") + name).GetComponent<RectTransform>();
    }
    RectTransform& TitleBar(const char* name) {
        return *t.Find(std::string("UI/Windows/") + name + "/titleBar").GetComponent<RectTransform>();
    }
    /// Presses on the title bar of `name`, moves the mouse by `by` pixels in five steps and lets go.
    void Drag(const char* name, Vec2 by) { DragFrom(TitleBar(name).ScreenCenter(), by); }
    /// Presses at `from` (screen pixels), moves the mouse by `by` in five steps and lets go.
    void DragFrom(Vec2 from, Vec2 by) {
        // The pointer arrives in frame 0 and the button goes down in frame 1, so the press lands
        // on `from` and not on the way there.
        std::string script =
            "0 mouse move " + std::to_string(from.x) + " " + std::to_string(from.y) + "\n1 mouse down 0\n";
        for (int i = 1; i <= 5; ++i) {
            // The last step has the factor 5/5, so the pointer ends exactly `by` away. With `by` =
            // (100, 0) the moves lie 20 pixels apart, in frames 2 to 6.
            const Vec2 at = from + by * (static_cast<float>(i) / 5.0f);
            script += std::to_string(1 + i) + " mouse move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
        }
        script += "7 mouse up 0\n";
        t.PlayScript(script);
        // Frames 0 to 7 hold the script; the ninth step lets the release take effect before the
        // caller looks.
        t.Step(9);
    }
    test::TestEngine t;
};

// The JSON gives the DragWindow no references, so both must be found from its place in the tree:
// the window is the title bar's parent and the canvas sits on the root, two levels above that
// window.
TEST(DragWindow, FindsItsWindowAndPanelWhenLeftEmpty) {
    Desk desk(1);
    auto& t = desk.t;
    auto& drag = *t.Find("UI/Windows/A/titleBar").GetComponent<DragWindow>();
    EXPECT_EQ(drag.dragRectTransform.Get(), &desk.Window("A"));
    EXPECT_EQ(drag.canvas.Get(), t.Find("UI").GetComponent<Canvas>());
}

// A pixel is worth 1 / scale panel units. At scale 2, (-60, 40) pixels become (-30, -20) units:
// halved, with y turned round.
TEST(DragWindow, ADragFollowsThePointerOnScreenAtEveryScale) {
    struct Row {
        float scale;
        Vec2 pixels;
        Vec2 units;
    };
    const Row rows[] = {
        {2.0f, {100, 0}, {50, 0}},
        {2.0f, {-60, 40}, {-30, -20}},  // down the screen is down the panel
        {1.0f, {100, -30}, {100, 30}},
        {0.5f, {40, 0}, {80, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        Desk desk(row.scale);
        // Copies taken before the drag, since both checks below compare differences and not
        // absolute places.
        const Vec2 before = desk.Window("B").anchoredPosition;
        const Vec2 screenBefore = desk.Window("B").ScreenCenter();
        desk.Drag("B", row.pixels);
        const Vec2 moved = desk.Window("B").anchoredPosition - before;
        EXPECT_NEAR(moved.x, row.units.x, 1e-3f);
        EXPECT_NEAR(moved.y, row.units.y, 1e-3f);
        const Vec2 onScreen = desk.Window("B").ScreenCenter() - screenBefore;
        EXPECT_NEAR(onScreen.x, row.pixels.x, 0.01f) << "one to one on screen";
        EXPECT_NEAR(onScreen.y, row.pixels.y, 0.01f);
    }
}

// A held mouse is reported past the screen's edge: a title bar let go there could never be grabbed again.
TEST(DragWindow, AWindowDraggedFarOffScreenKeepsAStripOfItsTitleBarToBringItBack) {
    // Pixels again, so negative y is up: left, right, top, bottom, and the lower left corner,
    // where both axes are limited at once.
    const Vec2 ways[] = {{-3000, 0}, {3000, 0}, {0, -2000}, {0, 2000}, {-3000, 2000}};
    for (float scale : {1.0f, 2.0f}) {
        for (Vec2 way : ways) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " by " << way.x << ", " << way.y);
            Desk desk(scale);
            const Vec2 screen = desk.t.Find("UI").GetComponent<Canvas>()->screenSize();
            desk.Drag("B", way);
            const Rect bar = desk.TitleBar("B").ScreenRect();
            // The overlap of the bar with the screen on one axis. A bar from x = -120 to 30 gives
            // 30 - 0 = 30 visible pixels; one wholly outside gives a negative number and fails the
            // checks below.
            const float seenX = std::min(bar.xMax(), screen.x) - std::max(bar.x, 0.0f);
            const float seenY = std::min(bar.yMax(), screen.y) - std::max(bar.y, 0.0f);
            // The bar's own size caps the demand: at scale 1 it is 20 pixels high and cannot show
            // more than that. The 0.01 allows for rounding.
            EXPECT_GE(seenX, std::min(DragWindow::kKeepOnScreen, bar.width) - 0.01f);
            EXPECT_GE(seenY, std::min(DragWindow::kKeepOnScreen, bar.height) - 0.01f);

            // Grabbed by what is left of it, it comes back one to one.
            const Vec2 grab{std::clamp(bar.x + bar.width * 0.5f, std::max(bar.x, 0.0f) + 2.0f,
                                       std::min(bar.xMax(), screen.x) - 2.0f),
                            std::clamp(bar.y + bar.height * 0.5f, std::max(bar.y, 0.0f) + 2.0f,
                                       std::min(bar.yMax(), screen.y) - 2.0f)};
            // Half the way to the screen's middle leads inwards, away from the edge the window was
            // pushed over, so the limit should not cut this move short.
            const Vec2 towardsMiddle = (screen * 0.5f - grab) * 0.5f;
            desk.DragFrom(grab, towardsMiddle);
            const Rect after = desk.TitleBar("B").ScreenRect();
            // The second drag starts with a new press, so distance the first pointer travelled
            // beyond the limit must not be made up here.
            EXPECT_NEAR(after.x - bar.x, towardsMiddle.x, 0.01f);
            EXPECT_NEAR(after.y - bar.y, towardsMiddle.y, 0.01f);
        }
    }
}

// A drag by (0, 0) still presses, sends five moves to the same spot and lets go. A starts at index
// 0, behind B, and the two must swap.
TEST(DragWindow, APressBringsTheWindowToTheFront) {
    Desk desk(1);
    EXPECT_EQ(desk.Window("A").transform().GetSiblingIndex(), 0);
    desk.Drag("A", {0, 0});
    EXPECT_EQ(desk.Window("A").transform().GetSiblingIndex(), 1);
    EXPECT_EQ(desk.Window("B").transform().GetSiblingIndex(), 0);
    EXPECT_EQ(desk.Window("A").anchoredPosition, (Vec2{20, 50})) << "a press alone moves nothing";
}

TEST(UI_Blocker, CoversItsParentHiddenUntilShownAndThenCatchesClicks) {
    Desk desk(1);
    auto& t = desk.t;
    // `instance` is static and is read here after `Desk` has built the panel that holds the
    // blocker.
    UI_Blocker& blocker = *UI_Blocker::instance;
    auto& rect = *blocker.GetComponent<RectTransform>();
    // With anchors from 0 to 1, zero offset and zero size mean exactly the parent's rectangle; the
    // JSON had (5, 5) and (-40, -40).
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(rect.sizeDelta, (Vec2{0, 0}));
    EXPECT_FALSE(blocker.entity().activeSelf());

    // A first click while the blocker is hidden proves that the button works, so the missing click
    // later can be put down to the blocker.
    int clicks = 0;
    auto& button = *t.Find("UI/Button").GetComponent<Button>();
    button.onClick.AddListener(button, [&] { ++clicks; });
    t.PlayScript("0 click UI/Button\n");
    t.Step(2);
    EXPECT_EQ(clicks, 1);

    // Sent to index 0, beneath its siblings, so that index 2 after `Show_Static` shows that
    // showing it also moves it to the front.
    blocker.transform().SetAsFirstSibling();
    UI_Blocker::Show_Static();
    EXPECT_TRUE(blocker.entity().activeSelf());
    EXPECT_EQ(blocker.transform().GetSiblingIndex(), 2) << "on top of everything under its parent";
    t.PlayScript("0 click UI/Button\n");
    t.Step(2);
    EXPECT_EQ(clicks, 1) << "the click lands on the blocker";
    desk.Drag("A", {50, 0});
    EXPECT_EQ(desk.Window("A").anchoredPosition, (Vec2{20, 50})) << "nor can a window be dragged";

    // The count goes from 1 to 2: the button works again, and the click caught by the blocker is
    // not delivered late.
    UI_Blocker::Hide_Static();
    t.PlayScript("0 click UI/Button\n");
    t.Step(2);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace ms
