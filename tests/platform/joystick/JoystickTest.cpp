/*
 * Drives an on-screen joystick with scripted touches, keys and a gamepad stick, and reads its push
 * back as axis values. Touches pass through the UI to the joystick or the button under them, and
 * the distance from the joystick's centre, divided by its reach, becomes the push. The scene is
 * built from JSON, so the types it names have to be registered while the engine is set up. Script
 * frames count from the PlayScript call, and a test has to step past a frame before it can see its
 * effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickModule.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "tests/platform/ui/UiEngineOptions.h"
#include "tests/platform/ui/UiTestTypes.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

// A joystick 200 units wide (a reach of 100 pixels at scale 1) centred at (240, 510) on screen, and a
// button centred at (1040, 510).
constexpr const char* kControls = R"([{"name": "Counter", "components": [{"type": "ActionCounter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "anchoredPosition": [-400, -150], "sizeDelta": [200, 200]},
      {"type": "UiImage", "sprite": "ui/circle"},
      {"type": "Joystick", "handle": "Canvas/Stick/Handle#RectTransform"}],
     "children": [{"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]},
                                                    {"type": "UiImage", "sprite": "ui/circle"}]}]},
    {"name": "Fire", "components": [
      {"type": "RectTransform", "anchoredPosition": [400, -150], "sizeDelta": [160, 160]},
      {"type": "UiImage"},
      {"type": "Button", "onPress": [{"target": "Counter#ActionCounter", "action": "Press"}],
                         "onClick": [{"target": "Counter#ActionCounter", "action": "Hit"}]}]}]}])";

EngineOptions WithTestTypes() {
    return UiEngineOptions([](Engine& e) {
        InstallJoystick(e);
        RegisterUiTestTypes(e);
    });
}

// Writes one script line ending in a newline, so that calls can be joined with +. TouchAt(1,
// "move", 1, {340, 510}) gives "1 touch move 1 340.000000 510.000000"; for "up" the position is
// left out and p is ignored.
std::string TouchAt(int frame, const char* verb, int finger, Vec2 p = {}) {
    std::string line = std::to_string(frame) + " touch " + verb + " " + std::to_string(finger);
    if (std::string(verb) != "up") line += " " + std::to_string(p.x) + " " + std::to_string(p.y);
    return line + "\n";
}

// Snapping goes by the direction of the push, not by the size of each axis. (0.7, 0.3) lies about
// 23 degrees above the x axis and becomes (1, 0), while (-0.5, 0.45) is close to a diagonal and
// becomes (-1, 1).
TEST(Joystick, SnappingKeepsOrTurnsThePush) {
    struct Case {
        Vec2 push;  ///< x right, y up, in reaches
        bool snap;
        Vec2 expected;
    };
    const Case cases[] = {
        {{0.7f, 0.3f}, false, {0.7f, 0.3f}}, {{0.7f, 0.3f}, true, {1, 0}},    {{0.6f, 0.6f}, false, {0.6f, 0.6f}},
        {{0.6f, 0.6f}, true, {1, 1}},        {{-0.2f, -0.9f}, true, {0, -1}}, {{-0.5f, 0.45f}, true, {-1, 1}},
        {{3.0f, 0.0f}, false, {1, 0}},  // pulled past the rim: the length stays 1
    };
    for (const Case& c : cases) {
        EngineHarness t(WithTestTypes());
        t.BuildAll(kControls);
        Joystick& stick = *t.Find("Canvas/Stick").GetComponent<Joystick>();
        stick.snapX = stick.snapY = c.snap;
        // Turns the push into a screen point; y is subtracted because pixels grow downward. A push
        // of (0.7, 0.3) ends at (310, 480).
        const Vec2 at{240 + c.push.x * 100, 510 - c.push.y * 100};
        t.PlayScript(TouchAt(0, "down", 1, {240, 510}) + TouchAt(1, "move", 1, at));
        t.Step(3);
        EXPECT_TRUE(stick.IsHeld());
        EXPECT_NEAR(stick.Horizontal(), c.expected.x, 1e-4f) << c.push.x << ", " << c.push.y << " snap " << c.snap;
        EXPECT_NEAR(stick.Vertical(), c.expected.y, 1e-4f) << c.push.x << ", " << c.push.y << " snap " << c.snap;
        // The raw input stays within the unit circle even when the snapped axes read (1, 1), whose
        // length is 1.41.
        EXPECT_LE(stick.input().Length(), 1.0f + 1e-5f);
    }
}

TEST(Joystick, TwoFingersHoldTheJoystickAndAButtonAtTheSameTime) {
    EngineHarness t(WithTestTypes());
    t.BuildAll(kControls);
    Joystick& stick = *t.Find("Canvas/Stick").GetComponent<Joystick>();
    Button& fire = *t.Find("Canvas/Fire").GetComponent<Button>();
    ActionCounter& counter = *t.Find("Counter").GetComponent<ActionCounter>();
    t.PlayScript(TouchAt(0, "down", 1, {250, 500}) + TouchAt(1, "move", 1, {320, 510}) +
                 TouchAt(2, "down", 2, {1040, 510}) + TouchAt(3, "move", 1, {240, 430}) + TouchAt(4, "up", 2) +
                 TouchAt(6, "up", 1));
    // Plays frames 0 to 2: the first finger lands and moves, then the second presses the button.
    t.Step(3);
    EXPECT_TRUE(fire.IsPressed());
    EXPECT_EQ(counter.presses, 1);
    // Measured from the centre, not from where the finger landed: (320 - 240) / 100 is 0.8, while
    // the distance from the landing point at 250 would give 0.7.
    EXPECT_NEAR(stick.Horizontal(), 0.8f, 1e-4f);
    t.Step();
    // The second finger does not move the stick; the first still steers it while the button is held.
    EXPECT_TRUE(fire.IsPressed());
    EXPECT_NEAR(stick.Horizontal(), 0.0f, 1e-4f);
    // Frame 3 took the first finger to (240, 430), which is 80 pixels above the centre.
    EXPECT_NEAR(stick.Vertical(), 0.8f, 1e-4f);
    t.Step();
    // Frame 4 lifts the second finger, which completes the click but leaves the first finger's
    // hold alone.
    EXPECT_FALSE(fire.IsPressed());
    EXPECT_EQ(counter.hits, 1);
    EXPECT_TRUE(stick.IsHeld());
    EXPECT_NEAR(stick.Vertical(), 0.8f, 1e-4f);
    t.Step(2);
    EXPECT_FALSE(stick.IsHeld());
    EXPECT_EQ(stick.Direction(), (Vec2{0, 0}));
    // The handle follows the push (and rests again at the centre).
    EXPECT_EQ(t.Find("Canvas/Stick/Handle").GetComponent<RectTransform>()->anchoredPosition, (Vec2{0, 0}));
}

TEST(Joystick, ArrowKeysAndTheGamepadStickDriveItWhileNoPointerHoldsIt) {
    EngineHarness t(WithTestTypes());
    t.BuildAll(kControls);
    Joystick& stick = *t.Find("Canvas/Stick").GetComponent<Joystick>();
    t.PlayScript("0 key down Right\n0 key down Up\n");
    t.Step();
    // Two keys at once would push (1, 1), longer than the reach, so the push is shortened to
    // length 1 and each axis reads 0.7071.
    EXPECT_NEAR(stick.Horizontal(), 0.7071f, 1e-3f);
    EXPECT_NEAR(stick.Vertical(), 0.7071f, 1e-3f);
    stick.snapX = stick.snapY = true;
    EXPECT_EQ(stick.Direction(), (Vec2{1, 1}));
    // The handle shows the push: 0.707 of the 100-unit reach.
    EXPECT_NEAR(t.Find("Canvas/Stick/Handle").GetComponent<RectTransform>()->anchoredPosition.x, 70.71f, 0.01f);
    // The keys have to be up before the gamepad is tried, because a held key wins over the stick.
    t.PlayScript("0 key up Right\n0 key up Up\n");
    t.Step();
    t.input().SetGamepadStick({-0.3f, 0.0f});
    // Read without a step, so the joystick has to look at the input when asked. A lone -0.3 snaps
    // to a full -1, although 0.3 beside 0.7 snapped to 0.
    EXPECT_EQ(stick.Direction(), (Vec2{-1, 0}));
    stick.snapX = stick.snapY = false;
    EXPECT_NEAR(stick.Horizontal(), -0.3f, 1e-5f);
    // A finger on the stick wins over the keys.
    t.input().SetGamepadStick({});
    t.PlayScript("0 key down Left\n" + TouchAt(0, "down", 1, {240, 460}));
    t.Step();
    // The held Left key would give -1 here; the finger is 50 pixels straight above the centre and
    // gives (0, 0.5).
    EXPECT_NEAR(stick.Horizontal(), 0.0f, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace ms::test
