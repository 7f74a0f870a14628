/*
 * Drives the UI's pointer handling through whole engine frames: JSON builds a canvas with its
 * elements, an input script supplies mouse and touch events by frame number, and Step runs those
 * frames. Button bindings end in an ActionCounter's counts, while a PointerProbe records the
 * events its own element hears. PlayScript only queues input, so an expectation belongs after the
 * Step that reaches the matching script frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "tests/platform/ui/UiEngineOptions.h"
#include "tests/platform/ui/UiTestTypes.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

/// A 200 x 100 button in the middle of the screen whose click, press and release call `counter`.
std::string ButtonJson(const std::string& name, const std::string& counter) {
    // Stops inside the action's string, so that each use below finishes it with Hit, Press or
    // Release and closes the array.
    const std::string bind = R"([{"target": ")" + counter + R"(#ActionCounter", "action": ")";
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "UiImage"}, {"type": "Button", "onClick": )" +
           bind + R"(Hit"}], "onPress": )" + bind + R"(Press"}], "onRelease": )" + bind + R"(Release"}]}]})";
}

// The entity must carry an ActionCounter, as the component pointer is dereferenced without a
// check.
ActionCounter& Counter(EngineHarness& t, const std::string& path) {
    return *t.Find(path).GetComponent<ActionCounter>();
}

TEST(Pointer, OverlappingButtonsAClickReachesTheLastSiblingOnly) {
    EngineHarness t(UiEngineOptions(RegisterUiTestTypes));
    t.BuildAll(R"([{"name": "Under", "components": [{"type": "ActionCounter"}]},
                   {"name": "Over", "components": [{"type": "ActionCounter"}]},
                   {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
               ButtonJson("A", "Under") + "," + ButtonJson("B", "Over") + "]}]");
    // Both buttons lie at the same spot. B is the later sibling and is bound to Over, so the
    // covered button A does not even hear the press.
    t.PlayScript("0 mouse move 640 360\n0 mouse down 0\n1 mouse up 0\n");
    t.Step(3);
    EXPECT_EQ(Counter(t, "Over").hits, 1);
    EXPECT_EQ(Counter(t, "Under").hits, 0);
    EXPECT_EQ(Counter(t, "Under").presses, 0);

    // A is now the last sibling. The script has no mouse move, so the pointer is still at 640,
    // 360, and down and up within one frame still make a click.
    t.Find("Canvas/A").GetComponent<RectTransform>()->MoveToLastSibling();
    t.PlayScript("0 mouse down 0\n0 mouse up 0\n");
    t.Step(2);
    EXPECT_EQ(Counter(t, "Under").hits, 1);
    EXPECT_EQ(Counter(t, "Over").hits, 1);
}

TEST(Pointer, AClickNeedsTheReleaseOverThePressedButton) {
    EngineHarness t(UiEngineOptions(RegisterUiTestTypes));
    t.BuildAll(R"([{"name": "Counter", "components": [{"type": "ActionCounter"}]},
                   {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
               ButtonJson("Button", "Counter") + "]}]");
    Button& button = *t.Find("Canvas/Button").GetComponent<Button>();
    ActionCounter& counter = Counter(t, "Counter");
    t.PlayScript(
        "0 touch down 3 640 360\n2 touch move 3 100 100\n3 touch up 3\n"
        "4 touch down 4 640 360\n5 touch move 4 100 100\n6 touch move 4 650 370\n7 touch up 4\n");
    // Runs script frames 0 and 1, before finger 3 moves.
    t.Step(2);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(counter.presses, 1);
    t.Step(2);
    // Released away from the button: a release, no click.
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(counter.releases, 1);
    EXPECT_EQ(counter.hits, 0);
    // Dragged off and back on before the release: a click.
    t.Step(4);
    // Frames 4 to 7 have run. The counts are totals for the whole test, so the second touch adds
    // one press, one release and the only hit.
    EXPECT_EQ(counter.presses, 2);
    EXPECT_EQ(counter.releases, 2);
    EXPECT_EQ(counter.hits, 1);
}

TEST(Pointer, ADragReportsItsMovementAndThePanelScaleConvertsIt) {
    EngineHarness t(UiEngineOptions(RegisterUiTestTypes));
    Entity& canvas = t.Build(R"({"name": "Canvas", "components": [{"type": "Canvas", "scaleMode": 0, "scaleFactor": 2}],
      "children": [{"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "UiImage"}, {"type": "DragHandle"}, {"type": "PointerProbe"}]}]})");
    Entity& panel = canvas.transform().GetChild(0).entity();
    // 3 pixels (under the drag threshold), then 50 and 47 more: 100 to the right, 40 down in all.
    t.PlayScript(
        "0 mouse move 640 360\n0 mouse down 0\n1 mouse move 643 362\n2 mouse move 693 380\n"
        "3 mouse move 740 400\n4 mouse up 0\n");
    t.Step(6);
    auto* probe = panel.GetComponent<PointerProbe>();
    // Movement made before the threshold was crossed is not lost: 3 + 50 + 47 = 100 across and 2 +
    // 18 + 20 = 40 down, in pixels.
    EXPECT_EQ(probe->dragged, (Vec2{100, 40}));
    EXPECT_NE(std::find(probe->events.begin(), probe->events.end(), "begin"), probe->events.end());
    EXPECT_NE(std::find(probe->events.begin(), probe->events.end(), "end"), probe->events.end());
    // Two pixels per UI unit, and UI y points up.
    EXPECT_EQ(panel.GetComponent<RectTransform>()->anchoredPosition, (Vec2{50, -20}));
}

TEST(Pointer, HoverEntersOnceForAnElementAndItsChildren) {
    EngineHarness t(UiEngineOptions(RegisterUiTestTypes));
    t.Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "UiImage"},
                                        {"type": "PointerProbe"}],
       "children": [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]},
                                                     {"type": "UiImage"}]}]}]})");
    auto* probe = t.Find("Canvas/Panel").GetComponent<PointerProbe>();
    t.Step(2);
    EXPECT_TRUE(probe->events.empty()) << "a mouse that never moved is nowhere";
    t.PlayScript(
        "0 mouse move 640 360\n1 mouse move 500 300\n2 mouse move 10 10\n"
        "3 touch down 1 600 400\n4 touch up 1\n");
    t.Step(6);
    // 640, 360 is on the icon and 500, 300 on the panel around it, so moving between them adds no
    // second enter; 10, 10 gives the exit. The touch is a pointer of its own: it enters as it
    // lands and exits once lifted, after the click.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"enter", "exit", "enter", "down", "up", "click", "exit"}));
}

TEST(Pointer, BadBindingsAreReportedAndTheOthersStillRun) {
    EngineHarness t(UiEngineOptions(RegisterUiTestTypes));
    t.BuildAll(R"([{"name": "Counter", "components": [{"type": "ActionCounter"}]},
                   {"name": "Victim", "components": [{"type": "ActionCounter"}]},
                   {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "Button",
        "onClick": [{"target": "Counter#ActionCounter", "action": "Fail"},
                    {"target": "Counter#ActionCounter", "action": "Nope"},
                    {"target": "Victim#ActionCounter", "action": "Hit"},
                    {"target": "Counter#ActionCounter", "action": "Hit"}]}]}]}])");
    // Checked before any click: an unknown action name is already reported when the button is
    // built.
    EXPECT_TRUE(t.log().Contains("Canvas/Button#Button.onClick: Counter#ActionCounter has no action \"Nope\""));
    // A frame runs between Destroy and the click, so the click finds this binding without its
    // target.
    t.Find("Victim").Destroy();
    t.Step();
    t.PlayScript("0 click Canvas/Button\n");
    t.Step();
    // The good binding is last in the list, behind one that throws, one with an unknown action and
    // one with a lost target. The single hit shows that none of them stops it.
    EXPECT_EQ(Counter(t, "Counter").hits, 1);
    EXPECT_TRUE(t.log().Contains("the action failed"));
    EXPECT_TRUE(t.log().Contains("no action \"Nope\""));
    EXPECT_TRUE(t.log().Contains("onClick")) << "the missing target is reported in the button's name";
}

TEST(Pointer, ScriptCommandsPressReleaseAndClickAnElementAtItsCentre) {
    EngineHarness t(UiEngineOptions(RegisterUiTestTypes));
    t.BuildAll(R"([{"name": "Counter", "components": [{"type": "ActionCounter"}]},
                   {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
               ButtonJson("Button", "Counter") + "]}]");
    // Move the button off-centre: the pointer follows the element, not the screen's middle.
    t.Find("Canvas/Button").GetComponent<RectTransform>()->anchoredPosition = {-300, 200};
    ActionCounter& counter = Counter(t, "Counter");
    t.PlayScript(
        "0 press Canvas/Button\n2 release Canvas/Button\n3 click Canvas/Button\n"
        "3 click Canvas/Nowhere\n4 release Canvas/Button\n");
    t.Step();
    EXPECT_TRUE(t.Find("Canvas/Button").GetComponent<Button>()->IsPressed());
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.hits, 0);
    // Frames 1 and 2. The release lands on the pressed element, so it also counts as a click.
    t.Step(2);
    EXPECT_EQ(counter.releases, 1);
    EXPECT_EQ(counter.hits, 1);
    // Frames 3 and 4. The click adds a press and a hit, the bad path is logged without stopping
    // the script, and the last release finds the button no longer held.
    t.Step(2);
    EXPECT_EQ(counter.presses, 2);
    EXPECT_EQ(counter.hits, 2);
    EXPECT_TRUE(t.log().Contains("Input script: click Canvas/Nowhere: no entity at that path"));
    EXPECT_TRUE(t.log().Contains("Input script: release Canvas/Button: the element was not pressed"));
}

}  // namespace
}  // namespace ms::test
