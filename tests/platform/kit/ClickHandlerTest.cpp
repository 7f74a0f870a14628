/*
 * Plays mouse scripts over UI elements and world sprites and counts which of a click handler's
 * actions run. A handler works on both: in the UI the element's rectangle is hit, in the world the
 * sprite's shape as the main camera sees it. A Tally is attached to the handler first, then a
 * script is played and the engine is stepped until the events are through. The screen is 1280 x
 * 720 pixels, so (640, 360) is its middle and world (0, 0) for the fixture's camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kit/ClickHandler.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

using kit::ClickHandler;

/// Counts what a handler's actions did.
struct Tally {
    int left = 0, right = 0, middle = 0, enter = 0, exit = 0, hoverEnter = 0, hoverExit = 0;
    // The actions capture this, so the Tally has to stay in place for as long as the handler may
    // run them.
    void Attach(ClickHandler& h) {
        h.leftClickAction = [this] { ++left; };
        h.rightClickAction = [this] { ++right; };
        h.middleClickAction = [this] { ++middle; };
        h.pointerEnterTooltipAction = [this] { ++enter; };
        h.pointerExitTooltipAction = [this] { ++exit; };
        h.hoverEnterAction = [this] { ++hoverEnter; };
        h.hoverExitAction = [this] { ++hoverExit; };
    }
};

// A click takes two frames, the press on the given one and the release on the next, so clicks in
// one script need starting frames at least two apart. Button 0 is left, 1 right and 2 middle.
std::string Click(int button, int frame) {
    return std::to_string(frame) + " mouse down " + std::to_string(button) + "\n" + std::to_string(frame + 1) +
           " mouse up " + std::to_string(button) + "\n";
}

TEST(ClickHandler, OnAUiElementEachButtonRunsOnlyItsOwnAction) {
    TestEngine t;
    t.Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Slot", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UiImage"},
                                        {"type": "ClickHandler"}]}]})");
    Tally tally;
    tally.Attach(*t.Find("Canvas/Slot").GetComponent<ClickHandler>());
    t.PlayScript("0 mouse move 640 360\n" + Click(1, 1));
    t.Step(4);
    EXPECT_EQ(tally.right, 1);
    EXPECT_EQ(tally.left, 0);
    EXPECT_EQ(tally.middle, 0);
    // Frame numbers start again at 0 with a new script: the middle button takes frames 0 and 1,
    // the left one 2 and 3.
    t.PlayScript(Click(2, 0) + Click(0, 2));
    t.Step(5);
    EXPECT_EQ(tally.middle, 1);
    EXPECT_EQ(tally.left, 1);
    EXPECT_EQ(tally.right, 1);
    // The pointer came over the slot once and has not left.
    EXPECT_EQ(tally.enter, 1);
    EXPECT_EQ(tally.hoverEnter, 1);
    EXPECT_EQ(tally.exit, 0);
    // Both points are off the slot, which spans 540 to 740 by 310 to 410, so the second move must
    // not count as another exit.
    t.PlayScript("0 mouse move 100 100\n1 mouse move 110 100\n");
    t.Step(3);
    EXPECT_EQ(tally.exit, 1);
    EXPECT_EQ(tally.hoverExit, 1);
    EXPECT_EQ(tally.enter, 1);
}

TEST(ClickHandler, AReleaseAwayFromTheElementIsNoClick) {
    TestEngine t;
    t.Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Slot", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UiImage"},
                                        {"type": "ClickHandler"}]}]})");
    Tally tally;
    tally.Attach(*t.Find("Canvas/Slot").GetComponent<ClickHandler>());
    // The press lands on the slot and the release at (50, 50) does not; a click needs both on the
    // same element.
    t.PlayScript("0 mouse move 640 360\n1 mouse down 0\n2 mouse move 50 50\n3 mouse up 0\n");
    t.Step(5);
    EXPECT_EQ(tally.left, 0);
}

struct WorldClicks : ::testing::Test {
    TestEngine t;
    void SetUp() override {
        Entity& cam = t.scene().CreateEntity("Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 0, -10});
        // The size is half the visible height, so 20 units fill 720 pixels.
        cam.AddComponent<Camera>().orthographicSize = 10;  // 36 pixels a unit
    }
    /// A 4 x 4 unit sprite with a click handler.
    ClickHandler& Sprite(const char* name, Vec3 at, int order) {
        Entity& e = t.scene().CreateEntity(name);
        e.transform().SetPosition(at);
        auto& r = e.AddComponent<SpriteRenderer>();
        // Four pixels at one pixel per unit make the 4 units, or 144 pixels on screen.
        r.SetSprite(ms::Sprite::Whole(std::make_shared<Texture>(Image(4, 4, Color::White()), name), 1.0f));
        r.sortingOrder = order;
        return e.AddComponent<ClickHandler>();
    }
};

TEST_F(WorldClicks, ASpriteUnderTheMouseTakesItsClicksAndHover) {
    Tally tally;
    tally.Attach(Sprite("Crate", {5, 0, 0}, 0));
    // (5, 0) in world units is 640 + 5 * 36 = 820 pixels across.
    t.PlayScript("0 mouse move 820 360\n" + Click(0, 1) + Click(1, 3) + "6 mouse move 100 100\n");
    // Frames 0 to 2 bring the mouse in and finish the left click; the next two steps hold the
    // right click, and the move away comes at frame 6.
    t.Step(3);
    EXPECT_EQ(tally.enter, 1);
    EXPECT_EQ(tally.left, 1);
    t.Step(2);
    EXPECT_EQ(tally.right, 1);
    EXPECT_EQ(tally.left, 1);
    t.Step(3);
    EXPECT_EQ(tally.exit, 1);
}

TEST_F(WorldClicks, TheSpriteDrawnOnTopWinsAndUiInFrontBlocks) {
    Tally under, over;
    under.Attach(Sprite("Under", {0, 0, 0}, 5));
    over.Attach(Sprite("Over", {1, 0, 0}, 7));
    // Pixel 650 is 0.28 units right of the middle, inside both sprites: Under spans -2 to 2 and
    // Over -1 to 3. The sorting order, 7 against 5, has to decide.
    t.PlayScript("0 mouse move 650 360\n" + Click(0, 1));
    t.Step(4);
    EXPECT_EQ(over.left, 1);
    EXPECT_EQ(under.left, 0);
    t.Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "UiImage"}]}]})");
    // The script does not move the mouse, which still rests at (650, 360), now covered by the
    // panel.
    t.PlayScript(Click(0, 0));
    t.Step(3);
    EXPECT_EQ(over.left, 1);
    EXPECT_EQ(over.exit, 1);  // the panel came between the mouse and the sprite
}

TEST_F(WorldClicks, ATurnedSpriteIsHitOnItsOwnShape) {
    Tally tally;
    ClickHandler& h = Sprite("Plank", {0, 0, 0}, 0);
    tally.Attach(h);
    h.transform().SetLocalScale({4, 0.25f, 1});  // 16 x 1 units
    h.transform().SetLocalEulerAngles({0, 0, 45});
    // (3, 3) lies on the turned plank, at pixel (748, 252); (3, -3) lies inside its bounding box but off it.
    t.PlayScript("0 mouse move 748 252\n" + Click(0, 1) + "4 mouse move 748 468\n" + Click(0, 5));
    // The first four steps cover the click on the plank; the next four move the mouse to (748,
    // 468) and click there. That point is 4.2 units from the plank's long axis, far beyond its
    // half width of 0.5.
    t.Step(4);
    EXPECT_EQ(tally.left, 1);
    t.Step(4);
    EXPECT_EQ(tally.left, 1);
    EXPECT_EQ(tally.exit, 1);
}

}  // namespace
}  // namespace ms::test
