// The tooltip follows the mouse, sizes itself to its text, keeps inside the panel's right and top edges
// only, and is bound to elements through their click handler.

#include <gtest/gtest.h>

#include <string>

#include "platform/kit/ClickHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"
#include "ui/Tooltip.h"
#include "ui/Tooltip_Extensions.h"

namespace ms {
namespace {

// A panel at two pixels per UI unit (640 x 360 units on the 1280 x 720 screen), its tooltip (first of its
// siblings) anchored at the lower-left corner, and two buttons: one with a click handler, one without.
constexpr const char* kPanel = R"({"name": "UI", "components": [
    {"type": "Canvas", "scaleMode": 0, "scaleFactor": 2}, {"type": "RectTransform"}],
  "children": [
    {"name": "Tooltip", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10]},
      {"type": "Tooltip", "canvasRectTransform": "UI#RectTransform"}],
     "children": [
      {"name": "background", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]},
        {"type": "UiImage", "raycastTarget": false}]},
      {"name": "text", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [4, 4]},
        {"type": "Text", "fontSize": 16}]}]},
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 100], "sizeDelta": [80, 40]},
      {"type": "UiImage"}, {"type": "ClickHandler"}]},
    {"name": "Plain", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [300, 100], "sizeDelta": [80, 40]},
      {"type": "UiImage"}]}]})";

constexpr Vec2 kPanelSize{640, 360};

class TooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.Build(kPanel);
        t.Step();
        tooltip = &*Tooltip::instance;
    }
    /// Puts the mouse at a screen pixel and lets a frame run.
    void MouseAt(Vec2 pixels) {
        t.PlayScript("0 mouse move " + std::to_string(pixels.x) + " " + std::to_string(pixels.y) + "\n");
        t.Step();
    }
    Vec2 At() { return tooltip->rectTransform().anchoredPosition; }
    Vec2 Background() { return tooltip->backgroundRectTransform().sizeDelta; }
    Text& Label() { return *t.Find("UI/Tooltip/text").GetComponent<Text>(); }

    test::TestEngine t;
    Tooltip* tooltip = nullptr;
};

TEST_F(TooltipTest, StartsHiddenAndShowsWhereTheMouseIsSizedToItsText) {
    EXPECT_FALSE(tooltip->IsShown());
    MouseAt({200, 520});  // (100, 100) in the panel's units, y up
    Tooltip::ShowTooltip_Static("Movement speed");
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->text(), "Movement speed");
    EXPECT_EQ(At(), (Vec2{100, 100}));
    EXPECT_GT(Label().preferredWidth(), 0.0f);
    EXPECT_EQ(Background(), (Vec2{Label().preferredWidth() + 8, Label().preferredHeight() + 8}));
    EXPECT_EQ(t.Find("UI/Tooltip").transform().GetSiblingIndex(), 2) << "drawn above its siblings";

    MouseAt({300, 420});
    EXPECT_EQ(At(), (Vec2{150, 150})) << "it follows the mouse every frame";
    Tooltip::HideTooltip_Static();
    EXPECT_FALSE(tooltip->IsShown());
}

// Only the right and the top edges hold it in; near the left or the bottom it stays at the mouse.
TEST_F(TooltipTest, KeepsInsideTheRightAndTopEdgesOnly) {
    Tooltip::ShowTooltip_Static("A tooltip of some width");
    const Vec2 size = Background();
    struct Row {
        const char* where;
        Vec2 mouse;  ///< screen pixels
        Vec2 expected;
    };
    const Row rows[] = {
        {"right edge", {1270, 520}, {kPanelSize.x - size.x, 100}},
        {"top edge", {200, 4}, {100, kPanelSize.y - size.y}},
        {"top-right corner", {1278, 2}, {kPanelSize.x - size.x, kPanelSize.y - size.y}},
        {"left edge", {0, 520}, {0, 100}},
        {"bottom edge", {200, 720}, {100, 0}},
        {"middle", {640, 360}, {320, 180}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        MouseAt(row.mouse);
        EXPECT_NEAR(At().x, row.expected.x, 1e-3f);
        EXPECT_NEAR(At().y, row.expected.y, 1e-3f);
    }
}

TEST_F(TooltipTest, ALiveTextUpdatesTextAndSizeInTheSameFrame) {
    int frames = 0;
    Tooltip::ShowTooltip_Static([&] { return std::string(static_cast<size_t>(++frames), 'W'); });
    EXPECT_EQ(tooltip->text(), "W") << "read at once when shown";
    for (int n = 2; n <= 4; ++n) {
        const float before = Background().x;
        t.Step();
        EXPECT_EQ(tooltip->text(), std::string(static_cast<size_t>(n), 'W'));
        EXPECT_EQ(Background().x, Label().preferredWidth() + 8);
        EXPECT_GT(Background().x, before);
    }
    Tooltip::HideTooltip_Static();
    t.Step(3);
    EXPECT_EQ(frames, 4) << "a hidden tooltip reads nothing";
}

TEST_F(TooltipTest, BindingTwiceKeepsTheSecondAndAnElementWithoutAClickHandlerGetsNone) {
    Transform& button = t.Find("UI/Button").transform();
    Tooltip::AddTooltip(button, "first");
    Tooltip_Extensions::AddTooltip(button, "second");
    Tooltip_Extensions::AddTooltip(t.Find("UI/Plain").transform(), "never");
    EXPECT_EQ(t.Find("UI/Plain").GetComponent<kit::ClickHandler>(), nullptr);

    MouseAt({280, 520});  // over Button: (140, 100) in panel units
    ASSERT_TRUE(tooltip->IsShown());
    EXPECT_EQ(tooltip->text(), "second");
    MouseAt({20, 20});
    EXPECT_FALSE(tooltip->IsShown()) << "leaving the element hides it";
    MouseAt({680, 520});  // over Plain
    EXPECT_FALSE(tooltip->IsShown());
}

// An element removed or hidden while the pointer is over it never sees the pointer leave: its tooltip
// goes by itself.
TEST_F(TooltipTest, ATooltipGoesWithTheElementThatShowedIt) {
    Entity& button = t.Find("UI/Button");
    Tooltip::AddTooltip(button.transform(), "bound");
    MouseAt({280, 520});
    ASSERT_TRUE(tooltip->IsShown());
    button.SetActive(false);
    t.Step();
    EXPECT_FALSE(tooltip->IsShown()) << "hidden with its element";

    button.SetActive(true);
    MouseAt({20, 20});
    MouseAt({280, 520});
    ASSERT_TRUE(tooltip->IsShown());
    button.Destroy();
    t.Step(2);
    EXPECT_FALSE(tooltip->IsShown()) << "gone with its element";

    Tooltip::ShowTooltip_Static("from code");
    t.Step(2);
    EXPECT_TRUE(tooltip->IsShown()) << "one shown from code is bound to no element";
}

// On a touch screen there is no mouse: the finger that went down on the element is where it shows.
TEST_F(TooltipTest, ATouchShowsTheTooltipAtTheFingerAndLiftingItHidesIt) {
    Tooltip::AddTooltip(t.Find("UI/Button").transform(), "Attack damage");
    t.PlayScript("0 touch down 1 250 480\n");  // (125, 120) in the panel's units, on the button
    t.Step();
    ASSERT_TRUE(tooltip->IsShown());
    EXPECT_EQ(At(), (Vec2{125, 120}));
    t.PlayScript("0 touch move 1 300 470\n");
    t.Step();
    EXPECT_EQ(At(), (Vec2{150, 125})) << "it follows the finger";
    t.PlayScript("0 touch up 1\n");
    t.Step(2);
    EXPECT_FALSE(tooltip->IsShown());
}

}  // namespace
}  // namespace ms
