// The unit-command window: its tooltips, the attack cooldown's live text and the warning that leaves the
// cooldown alone.

#include <gtest/gtest.h>

#include <string>

#include "platform/kit/ClickHandler.h"
#include "platform/kit/WarningTooltip.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/Harness.h"
#include "ui/Tooltip.h"
#include "ui/Window.h"

namespace ms {
namespace {

// Each row pairs a cooldown with the whole text expected for it. 0.125 gives 12.5 hundredths and
// goes down to the even 12, while 0.375 gives 37.5 and goes up to the even 38. Trailing zeros are
// dropped, so 4.5 is not shown as 4.50.
TEST(Window, AttackTextRoundsToHundredthsHalvesToEvenInTheShortestForm) {
    struct Row {
        float cooldown;
        const char* text;
    };
    // The halves are exact in binary (x.125 * 100 = x12.5), so they show the rounding rule itself.
    const Row rows[] = {
        {0.0f, "Attack, 0"},      {5.0f, "Attack, 5"},        {4.5f, "Attack, 4.5"},         {4.25f, "Attack, 4.25"},
        {0.125f, "Attack, 0.12"}, {0.375f, "Attack, 0.38"},   {2.625f, "Attack, 2.62"},      {2.875f, "Attack, 2.88"},
        {0.005f, "Attack, 0"},    {4.98333f, "Attack, 4.98"}, {1.0f / 3.0f, "Attack, 0.33"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the streamed
    // cooldown tells which row it was.
    for (const Row& row : rows) EXPECT_EQ(Window::AttackTooltipText(row.cooldown), row.text) << row.cooldown;
}

// The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
std::string Button(const char* name, float x) {
    return std::string(R"({"name": ")") + name + R"(", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [)" +
           std::to_string(x) + R"(, 20], "sizeDelta": [50, 40]},
      {"type": "UiImage"}, {"type": "ClickHandler"}]})";
}

class WindowTest : public ::testing::Test {
protected:
    // Runs before each test. The six buttons are 50 wide and start 60 apart, from 0 to 300, so the
    // last ends at 350, inside the 400 wide window.
    void SetUp() override {
        std::string children;
        float x = 0;
        for (const char* name :
             {"attackTooltipBtn", "speedTooltipBtn", "healthTooltipBtn", "patrolBtn", "defendBtn", "attackBtn"}) {
            // The comma goes in front of every button but the first, as JSON allows none after the
            // last element.
            children += (children.empty() ? "" : ",") + Button(name, x);
            x += 60;
        }
        t.Build(R"({"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
          {"name": "Window", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 100]},
            {"type": "Window"}], "children": [)" +
                children + R"(]},
          {"name": "Tooltip", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]},
            {"type": "Tooltip", "canvasRectTransform": "UI#RectTransform"}], "children": [
            {"name": "background", "components": [{"type": "RectTransform"}, {"type": "UiImage", "raycastTarget": false}]},
            {"name": "text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
        t.Step();
        window = t.Find("UI/Window").GetComponent<Window>();
    }
    // The result is dereferenced unchecked, so `name` must be one of the six buttons built in
    // SetUp.
    kit::ClickHandler& Handler(const std::string& name) {
        return *t.Find("UI/Window/" + name).GetComponent<kit::ClickHandler>();
    }
    /// The text the tooltip shows while the pointer is over `name`.
    std::string TooltipOf(const std::string& name) {
        // The text is copied while the tooltip is still up; the exit afterwards closes it, so one
        // call leaves nothing showing for the next.
        Handler(name).pointerEnterTooltipAction();
        std::string shown = Tooltip::instance->text();
        Handler(name).pointerExitTooltipAction();
        return shown;
    }
    // Goes straight to the handler, so no mouse position or hover is involved.
    void ClickAttack() { Handler("attackBtn").Click(PointerButton::Left); }

    test::TestEngine t;
    Window* window = nullptr;
};

TEST_F(WindowTest, EveryButtonHasItsTooltip) {
    EXPECT_EQ(TooltipOf("attackTooltipBtn"), "Attack damage");
    EXPECT_EQ(TooltipOf("speedTooltipBtn"), "Movement speed");
    EXPECT_EQ(TooltipOf("healthTooltipBtn"), "Health amount");
    EXPECT_EQ(TooltipOf("patrolBtn"), "Patrol");
    EXPECT_EQ(TooltipOf("defendBtn"), "Defend");
    // Nothing has attacked in this test, so the live text starts from a cooldown of 0.
    EXPECT_EQ(TooltipOf("attackBtn"), "Attack, 0");
    EXPECT_FALSE(Tooltip::instance->IsShown());
}

TEST_F(WindowTest, AnAttackCoolsDownForFiveSecondsShownLiveAndAClickMeanwhileOnlyWarns) {
    ClickAttack();
    // Exact equality holds because no step has run since the click.
    EXPECT_EQ(window->attackCooldown, 5.0f);
    Handler("attackBtn").pointerEnterTooltipAction();  // the pointer stays over the button
    EXPECT_EQ(Tooltip::instance->text(), "Attack, 5");
    t.Step();
    // Nobody enters the button again here: the text must follow the cooldown by itself. One step
    // of 1/60 s leaves 4.98333, shown as 4.98.
    EXPECT_EQ(Tooltip::instance->text(), Window::AttackTooltipText(5.0f - t.dt()));
    EXPECT_EQ(Tooltip::instance->text(), "Attack, 4.98");

    t.StepSeconds(1.0f);
    // Taken just before the second click, so a restart to 5 would show as a difference.
    const float before = window->attackCooldown;
    ClickAttack();
    auto& warning = kit::WarningTooltip::Instance(t.engine());
    EXPECT_TRUE(warning.IsShown());
    EXPECT_EQ(warning.text(), "Cannot attack!");
    EXPECT_EQ(warning.remaining(), 2.0f);
    EXPECT_EQ(window->attackCooldown, before) << "the warning does not restart the cooldown";
    // A little over the warning's 2 seconds, so rounding in the summed steps cannot leave it up.
    t.StepSeconds(2.1f);
    EXPECT_FALSE(warning.IsShown()) << "shown for 2 seconds";
    // The cooldown kept running under the warning: 2.1 seconds have gone since `before`.
    EXPECT_LT(window->attackCooldown, before - 2.0f);

    // Over 5.1 seconds have now passed since the attack, more than the whole cooldown.
    t.StepSeconds(2.0f);
    EXPECT_EQ(window->attackCooldown, 0.0f) << "it stops at 0";
    EXPECT_EQ(Tooltip::instance->text(), "Attack, 0");
    t.Step(10);
    EXPECT_EQ(window->attackCooldown, 0.0f);
    ClickAttack();
    EXPECT_EQ(window->attackCooldown, 5.0f) << "a click once it has run out starts a new one";
    EXPECT_FALSE(warning.IsShown());
}

// The buttons' actions reach the window through a handle: a window removed before its buttons is a
// reported missing reference, and a tooltip showing its cooldown goes with it.
TEST_F(WindowTest, AWindowRemovedUnderItsButtonsIsReportedNotRead) {
    // Opens the tooltip first, so that it is showing the window's cooldown at the moment the
    // window goes.
    Handler("attackBtn").pointerEnterTooltipAction();
    ASSERT_TRUE(Tooltip::instance->IsShown());
    // Only the component goes; the entity and its buttons are still found by path below. `window`
    // must not be used after this.
    window->Destroy();
    t.Step();
    // Drops whatever the removal itself logged, so the checks below see the script's lines alone.
    t.log().lines.clear();
    t.PlayScript("0 click UI/Window/attackBtn\n");
    t.Step(2);
    // The pointer's enter reads the live tooltip, its click the cooldown: both are reported.
    ASSERT_FALSE(t.log().lines.empty());
    for (const std::string& line : t.log().lines)
        EXPECT_NE(line.find("MissingReference: the Window it refers to has been destroyed"), std::string::npos) << line;
    // The report also names the event and the path of the button whose action failed.
    EXPECT_TRUE(t.log().Contains("OnPointerClick on \"UI/Window/attackBtn\""));

    // Hovered by the mouse, which stays: the text cannot be read, so the tooltip goes after one report.
    t.log().lines.clear();
    t.PlayScript("0 mouse move " +
                 std::to_string(t.Find("UI/Window/attackBtn").GetComponent<RectTransform>()->ScreenCenter().x) + " " +
                 std::to_string(t.Find("UI/Window/attackBtn").GetComponent<RectTransform>()->ScreenCenter().y) + "\n");
    t.Step(5);
    // Five steps ran with the mouse on the button, yet the failed read is reported once and not on
    // each step.
    EXPECT_EQ(t.log().lines.size(), 1u);
    EXPECT_FALSE(Tooltip::instance->IsShown());

    // Now the entity goes too, taking the button from under the resting mouse; the tooltip must
    // stay hidden.
    t.Find("UI/Window").Destroy();
    t.Step(2);
    EXPECT_FALSE(Tooltip::instance->IsShown());
}

}  // namespace
}  // namespace ms
