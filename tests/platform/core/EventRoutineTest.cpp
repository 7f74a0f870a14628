/*
 * Tests events and routines, the two ways a behaviour's code is run later, and how both are tied
 * to the life of their owner. The event tests share a fixture with one owner and raise events by
 * hand, calling Step only where a destroyed owner has to go. The routine tests start coroutines
 * from Start and move game time on with Step, then compare the times or frame numbers the routines
 * noted down.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

struct Hit {
    int amount;
};

// Declared ahead because the fixture's initialiser calls it; the body stands further down.
EngineOptions At(float dt);

// Every subscription has an owner: a component of a live scene.
class Events : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in order, and the two references below
    // point into its scene.
    EngineHarness t{At(0.02f)};
    Entity& ownerEntity = t.scene().CreateEntity("Owner");
    Behaviour& owner = ownerEntity.AddComponent<Behaviour>();
};

TEST_F(Events, HandlersRunInSubscriptionOrderWithSenderAndArgs) {
    Event<Hit> event{"OnHit"};
    std::vector<std::string> calls;
    Object sender;
    event.Subscribe(owner, [&](Object* s, const Hit& h) {
        calls.push_back("a" + std::to_string(h.amount) + (s == &sender ? "s" : ""));
    });
    event.Subscribe(owner, [&](Object*, const Hit& h) { calls.push_back("b" + std::to_string(h.amount)); });
    event.Raise(&sender, {3});
    EXPECT_EQ(calls, (std::vector<std::string>{"a3s", "b3"}));
}

TEST_F(Events, UnsubscribingDuringARaiseIsSafe) {
    Event<NoArgs> event{"OnPing"};
    std::vector<int> calls;
    // Declared before the handlers, which capture them by reference and read them only during the
    // raise, when both have been assigned.
    EventToken second = 0, first = 0;
    first = event.Subscribe(owner, [&](Object*, const NoArgs&) {
        calls.push_back(1);
        // The closure goes on using its captures after it has unsubscribed itself, so the event
        // must keep it alive until it returns.
        event.Unsubscribe(first);   // itself
        event.Unsubscribe(second);  // a later handler: not called in this raise
        event.Subscribe(owner, [&](Object*, const NoArgs&) { calls.push_back(4); });  // first called next raise
    });
    second = event.Subscribe(owner, [&](Object*, const NoArgs&) { calls.push_back(2); });
    event.Subscribe(owner, [&](Object*, const NoArgs&) { calls.push_back(3); });
    event.Raise(nullptr, {});
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    event.Raise(nullptr, {});
    // Handlers 1 and 2 are gone, and 4 was added during the first raise, so it comes after 3.
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST_F(Events, ASubscriptionEndsWithItsOwnerNotWhileItIsDisabled) {
    Event<NoArgs> event{"OnPing"};
    Behaviour& other = t.scene().CreateEntity("Other").AddComponent<Behaviour>();
    std::vector<std::string> calls;
    event.Subscribe(owner, [&](Object*, const NoArgs&) { calls.push_back("owner"); });
    event.Subscribe(other, [&](Object*, const NoArgs&) { calls.push_back("other"); });
    owner.SetEnabled(false);
    event.Raise(nullptr, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"owner", "other"})) << "a disabled owner still hears";
    owner.Destroy();
    event.Raise(nullptr, {});
    // The two calls from before plus two more: Destroy only takes effect when the frame ends.
    EXPECT_EQ(calls.size(), 4u) << "until the end of the frame the owner is still there";
    t.Step();
    calls.clear();
    event.Raise(nullptr, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
    // The ended subscription is removed from the event, not just skipped.
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST_F(Events, AFailingHandlerIsReportedInItsOwnersNameAndTheOthersStillRun) {
    Event<Hit> event{"OnHit"};
    int after = 0;
    // The exception must not leave Raise. The log names the owner's type and entity and the
    // event's name, which stands where a method name would.
    event.Subscribe(owner, [](Object*, const Hit&) { throw MissingReference("no target"); });
    event.Subscribe(owner, [&](Object*, const Hit& h) { after += h.amount; });
    event.Raise(nullptr, {2});
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(t.log().Contains("Error in Behaviour.OnHit on \"Owner\": MissingReference: no target"))
        << (t.log().lines.empty() ? "" : t.log().lines.back());
}

class Blinker : public Behaviour {
public:
    std::vector<double> switches;
    bool finished = false;
    void Start() override { StartRoutine(Blink()); }
    Routine Blink() {
        // Notes four times, 0.1 s apart, and waits once more after the last, so "finished" turns
        // true about 0.4 s after the start.
        for (int i = 0; i < 4; ++i) {
            switches.push_back(engine().time().timePrecise());
            co_await Seconds(0.1f);
        }
        finished = true;
    }
};

class FrameCounter : public Behaviour {
public:
    std::vector<long long> frames;
    void Start() override { StartRoutine(Count()); }
    Routine Count() {
        // Never ends by itself, so a routine count of 0 means that something else ended it.
        for (;;) {
            frames.push_back(engine().time().frameCount());
            co_await NextFrame{};
        }
    }
};

EngineOptions At(float dt) {
    EngineOptions o;
    o.dt = dt;
    return o;
}

TEST(Routine, WaitsScaledSeconds) {
    EngineHarness t(At(0.02f));
    auto& b = t.scene().CreateEntity("B").AddComponent<Blinker>();
    t.Step(1);  // Start runs at game time 0
    t.engine().time().timeScale = 0.5f;
    // At half speed each step adds 0.01 s, so the steps meet 0.1 and 0.2 and the fourth switch at
    // 0.3 is still ahead.
    t.Step(25);  // 0.25 s more of game time: 0.27 s
    ASSERT_EQ(b.switches.size(), 3u);
    EXPECT_NEAR(b.switches[1], 0.1, 1e-6);
    EXPECT_NEAR(b.switches[2], 0.2, 1e-6);
    EXPECT_FALSE(b.finished);
    // Another 0.3 s brings the game time to 0.57 s, past the end at 0.4 s.
    t.Step(30);
    EXPECT_TRUE(b.finished);
}

TEST(Routine, NextFrameResumesOncePerFrame) {
    EngineHarness t(At(1.0f / 60.0f));
    auto& c = t.scene().CreateEntity("C").AddComponent<FrameCounter>();
    t.Step(4);
    // Frame 0 is noted by Start itself, up to the first co_await; the other three come from
    // resuming.
    EXPECT_EQ(c.frames, (std::vector<long long>{0, 1, 2, 3}));
}

TEST(Routine, EndsWithItsOwner) {
    EngineHarness t(At(0.02f));
    Entity& e = t.scene().CreateEntity("C");
    auto& c = e.AddComponent<FrameCounter>();
    t.Step(2);
    EXPECT_EQ(t.scene().routines().count(), 1u);
    e.SetActive(false);
    t.Step(1);
    EXPECT_EQ(t.scene().routines().count(), 0u) << "deactivating the entity ends its routines";
    e.SetActive(true);
    t.Step(1);
    Ref<FrameCounter> ref(c);
    EXPECT_EQ(t.scene().routines().count(), 0u) << "a routine does not come back by itself";
    // Started again by hand so that Destroy, too, has a running routine to end.
    c.StartRoutine(c.Count());
    e.Destroy();
    t.Step(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.scene().routines().count(), 0u);
}

}  // namespace
}  // namespace ms::test
