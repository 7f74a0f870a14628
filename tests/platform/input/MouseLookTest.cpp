// The raw axes, the cursor lock of mouse look and the script verbs that drive them headless.

#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/input/InputScript.h"

namespace ms {
namespace {

// Opposite keys cancel to 0, and letters and arrows feed the same two axes. The results are
// compared exactly, which works because the stick values are fractions a float holds exactly.
TEST(Axes, MovementAxesFromKeysArrowsAndTheStick) {
    struct Case {
        std::vector<Key> held;
        Vec2 stick;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{}, {}, 0, 0},
        {{Key::D}, {}, 1, 0},
        {{Key::A, Key::W}, {}, -1, 1},
        {{Key::Left, Key::Down}, {}, -1, -1},
        {{Key::A, Key::D}, {}, 0, 0},
        {{}, {0.5f, -0.25f}, 0.5f, -0.25f},
        {{Key::Right}, {-0.5f, 0.0f}, 1, 0},  // a key wins over the stick
    };
    for (const Case& c : cases) {
        // A fresh Input for each case, so keys held in one do not leak into the next.
        Input in;
        for (Key k : c.held) in.SetKey(k, true);
        in.SetGamepadStick(c.stick);
        EXPECT_EQ(in.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(in.GetAxisRaw("Vertical"), c.vertical);
    }
}

TEST(Axes, MouseAxesAreThisFramesMovementUpPositive) {
    Input in;
    in.BeginFrame();
    in.AddMouseMotion({30, -20});
    in.AddMouseMotion({10, 0});
    // Motions within a frame add up before scaling: 30 + 10 pixels give 4.0, a tenth of the sum.
    // Pixel y grows downward, so -20 comes out as +2.0.
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Mouse Y"), 2.0f);
    EXPECT_EQ(in.mousePosition(), (Vec2{})) << "a locked cursor stays where it is";
    in.BeginFrame();
    EXPECT_EQ(in.GetAxisRaw("Mouse X"), 0.0f);
}

// Two states are kept apart here: whether the game wants the lock, and whether the cursor is
// locked right now. Escape ends the second and leaves the first, which is what lets a later click
// restore the lock.
TEST(CursorLock, EscapeLetsGoOfTheCursorAndAClickTakesItAgain) {
    Input in;
    in.SetCursorLocked(true);
    EXPECT_TRUE(in.IsCursorLocked());
    in.BeginFrame();
    in.SetKey(Key::Escape, true);
    EXPECT_FALSE(in.IsCursorLocked());
    EXPECT_TRUE(in.IsCursorLockWanted());
    EXPECT_TRUE(in.IsCursorReleasedThisFrame());
    in.BeginFrame();
    EXPECT_FALSE(in.IsCursorReleasedThisFrame());
    // The key has to go up first, or the second SetKey would be no new press.
    in.SetKey(Key::Escape, false);
    in.SetKey(Key::Escape, true);
    EXPECT_FALSE(in.IsCursorReleasedThisFrame()) << "a second Escape has no cursor to let go of";
    in.BeginFrame();
    in.SetMouseButton(0, true);
    EXPECT_TRUE(in.IsCursorLocked());
    // Now the game itself gives up the lock, so the wish is gone too and the next press has
    // nothing to restore.
    in.SetCursorLocked(false);
    in.SetMouseButton(0, false);
    in.SetMouseButton(0, true);
    EXPECT_FALSE(in.IsCursorLocked()) << "a click takes back only a lock the game wants";
}

TEST(InputScript, MouseDeltaMovesTheMouseWithoutAPosition) {
    std::string error;
    auto s = InputScript::Parse("0 mouse move 100 100\n1 mouse delta 25 -5.5\n", "look.txt", &error);
    ASSERT_TRUE(s) << error;
    Input in;
    in.BeginFrame();
    s->Apply(0, in);
    in.BeginFrame();
    s->Apply(1, in);
    // The jump to (100, 100) belongs to frame 0; BeginFrame clears it, so frame 1 holds just its
    // own delta, and that leaves the position alone.
    EXPECT_EQ(in.mouseDelta(), (Vec2{25, -5.5f}));
    EXPECT_EQ(in.mousePosition(), (Vec2{100, 100}));
    EXPECT_FALSE(InputScript::Parse("0 mouse delta 1", "look.txt", &error));
    EXPECT_NE(error.find("expected 'mouse delta X Y'"), std::string::npos) << error;
}

}  // namespace
}  // namespace ms
