/*
 * Plays a small input script into an Input frame by frame and checks the state a game would read.
 * Parse turns the text into a script or fills in an error, and Apply hands over what is due at a
 * frame number, after BeginFrame has ended the last frame's one-frame states.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include "platform/core/Input.h"

namespace ms {
namespace {

TEST(InputScript, ParsesEveryVerbAndRejectsBadLines) {
    std::string error;
    auto s = InputScript::Parse(
        "# walk\n0 key down D\n2 mouse move 10 20.5\n2 mouse down 0\n3 touch down 1 5 6\n"
        "4 touch up 1\n5 click Canvas/Jump\n6 key up D\n",
        "walk.txt", &error);
    ASSERT_TRUE(s) << error;
    Input in;
    in.BeginFrame();
    s->Apply(0, in);
    EXPECT_TRUE(in.GetKey(Key::D));
    EXPECT_TRUE(in.GetKeyDown(Key::D));
    in.BeginFrame();
    // Nothing is scripted for frame 1: the key stays held, but the press itself belonged to frame
    // 0.
    s->Apply(1, in);
    EXPECT_TRUE(in.GetKey(Key::D));
    EXPECT_FALSE(in.GetKeyDown(Key::D));
    in.BeginFrame();
    s->Apply(2, in);
    EXPECT_EQ(in.mousePosition(), (Vec2{10, 20.5f}));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.BeginFrame();
    // Jumping from 2 to 5 also plays frames 3 and 4, so the touch begins and ends within one Apply
    // and can still be found, marked as ended.
    s->Apply(5, in);
    auto commands = in.TakeElementCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].verb, "click");
    EXPECT_EQ(commands[0].path, "Canvas/Jump");
    EXPECT_TRUE(in.FindTouch(1) && in.FindTouch(1)->ended);

    // Pairs a bad line with a part of its message; the first pair also pins the file name and line
    // number in front.
    const char* bad[][2] = {{"x key down D", "walk.txt:1: the frame number"},
                            {"0 key down Banana", "unknown key"},
                            {"0 mouse move 1", "expected 'mouse move X Y'"},
                            {"0 touch down 1 2 nan", "with numbers"},
                            {"0 jump", "unknown command"},
                            {"0 mouse down 7", "mouse buttons"}};
    for (auto& [line, message] : bad) {
        EXPECT_FALSE(InputScript::Parse(line, "walk.txt", &error)) << line;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ms
