/*
 * Starts functions that the engine calls frame by frame, and checks when they run and what ends
 * them. Until stops once its function returns true, After runs once and Every repeats; the handle
 * they return can stop them early. A function also ends with its scene, with an owner passed to
 * it, or when it throws. The tests step the engine by hand and count calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/kit/KitSystem.h"
#include "platform/kit/TimedUpdater.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

using kit::TimedUpdater;

TEST(TimedUpdater, UntilRunsEveryFrameAndNoMoreOnceItReturnsTrue) {
    TestEngine t;
    int calls = 0;
    auto handle = TimedUpdater::Until(t.engine(), [&] { return ++calls == 3; });
    t.Step(10);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(TimedUpdater, AfterRunsOnceWhenItsDelayHasPassed) {
    TestEngine t;  // 1/60 s frames
    int calls = 0;
    TimedUpdater::After(t.engine(), 0.1f, [&] { ++calls; });
    // Five frames are 0.083 s, short of the delay; the sixth reaches 0.1 s.
    t.Step(5);
    EXPECT_EQ(calls, 0);
    t.Step(1);  // 0.1 s after the frame it was started in
    EXPECT_EQ(calls, 1);
    t.Step(30);
    EXPECT_EQ(calls, 1);
}

TEST(TimedUpdater, EveryRunsPeriodicallyUntilStopped) {
    TestEngine t(AtFrameTime(0.05f));
    int calls = 0;
    auto handle = TimedUpdater::Every(t.engine(), 0.1f, [&] { ++calls; });
    t.Step(10);  // 0.5 s: calls at 0.1, 0.2, 0.3, 0.4 and 0.5
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    t.Step(10);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(TimedUpdater, AFunctionCanStopItselfAndStartOthers) {
    TestEngine t;
    int outer = 0, inner = 0;
    // Declared before the call so that the function can capture it by reference and stop itself
    // through it.
    kit::TimerHandle self;
    self = TimedUpdater::Until(t.engine(), [&] {
        ++outer;
        TimedUpdater::Until(t.engine(), [&] { return ++inner == 2; });
        self.Stop();
        return false;
    });
    t.Step(5);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 2);
}

TEST(TimedUpdater, EverythingEndsWithTheSceneAndWithItsOwner) {
    TestEngine t;
    int sceneBound = 0, ownerBound = 0;
    // An interval of 0 means a call in each frame, so two steps give two calls.
    TimedUpdater::Every(t.engine(), 0.0f, [&] { ++sceneBound; });
    Entity& owner = t.scene().CreateEntity("Owner");
    TimedUpdater::Until(
        t.engine(),
        [&] {
            ++ownerBound;
            return false;
        },
        &owner.transform());
    t.Step(2);
    EXPECT_EQ(sceneBound, 2);
    EXPECT_EQ(ownerBound, 2);
    owner.Destroy();
    t.Step(2);
    EXPECT_EQ(ownerBound, 3);  // it still ran in the frame the owner was destroyed in
    t.engine().RegisterScene("Next", [](Scene& s) { s.CreateEntity("Empty"); });
    t.engine().LoadScene("Next");
    t.Step(3);
    // Two calls, two more around the owner's end, and one in the step that changes the scene: 2 +
    // 2 + 1 = 5.
    EXPECT_EQ(sceneBound, 5);
    EXPECT_EQ(kit::KitSystem::Of(t.engine()).timers().runningCount(), 0u);
}

TEST(TimedUpdater, AThrowingFunctionIsReportedAndStopped) {
    TestEngine t;
    int calls = 0;
    // The return type is spelled out because a body that just throws would be deduced as void, and
    // Until needs a bool.
    TimedUpdater::Until(t.engine(), [&]() -> bool {
        ++calls;
        throw std::runtime_error("broken");
    });
    t.Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t.log().Contains("Error in a timed updater: broken"));
}

}  // namespace
}  // namespace ms::test
