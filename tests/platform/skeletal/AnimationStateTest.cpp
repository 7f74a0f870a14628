/*
 * Steps an AnimationState by hand with fixed times and compares the current entry, the raised
 * events and the arm's angle with worked values. The fixture builds skeleton data, then a skeleton
 * and a state over it. Time moves only through Update, which advances entries, switches to queued
 * ones and raises onComplete; Apply then writes the pose to the skeleton. Expected angles rest on
 * swing's linear turn, so a change to the test skeleton's keys changes the numbers here.
 */
#include "platform/skeletal/AnimationState.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/skeletal/Skeleton.h"
#include "tests/platform/skeletal/TestSkeleton.h"

namespace ms {
namespace {

class AnimationStateTest : public testing::Test {
protected:
    // Must stay declared before skeleton and state: members initialise in declaration order, and
    // both are built from it.
    std::shared_ptr<SkeletonData> data = test::LoadTestSkeleton();
    Skeleton skeleton{data};
    AnimationState state{data};

    std::string Current(int track) const {
        TrackEntry* e = state.GetCurrent(track);
        return e ? e->animationName() : "(none)";
    }
    // The arm's rotation after posing from the setup pose; "swing" turns it from 90 to 180 over 1 s.
    float ArmRotation() {
        // The reset matters because Apply leaves alone whatever no track animates, so a pose from
        // an earlier call would otherwise leak into this one.
        skeleton.SetToSetupPose();
        state.Apply(skeleton);
        return skeleton.FindBone("arm")->rotation;
    }
};

TEST_F(AnimationStateTest, QueuedEntryFollowsTheCurrentOneAndSetDropsTheQueue) {
    ASSERT_NE(state.AddAnimation(0, "swing", false, 0.0f), nullptr);
    EXPECT_EQ(Current(0), "swing");  // an empty track starts a queued entry at once
    TrackEntry* lift = state.AddAnimation(0, "lift", false, 0.0f);
    ASSERT_NE(lift, nullptr);
    EXPECT_FALSE(lift->IsCurrent());

    state.Update(0.9f);
    EXPECT_EQ(Current(0), "swing");
    // 0.9 + 0.2 = 1.1 s, which is 0.1 s past swing's end at 1 s.
    state.Update(0.2f);
    EXPECT_EQ(Current(0), "lift");
    EXPECT_NEAR(state.GetCurrent(0)->time(), 0.1f, 1e-5f);  // the step's overshoot carries over

    state.AddAnimation(0, "swing", false, 0.0f);
    TrackEntry* hide = state.SetAnimation(0, "hide", false);
    EXPECT_EQ(Current(0), "hide");
    EXPECT_EQ(hide->time(), 0.0f);
    for (int i = 0; i < 10; ++i) state.Update(0.5f);
    EXPECT_EQ(Current(0), "hide");  // the queued swing was dropped; a finished one-shot stays current
}

TEST_F(AnimationStateTest, QueuedEntryWaitsForTheLoopInProgressAndItsDelay) {
    struct Case {
        float delay;
        float stillOld;  // time at which the old entry must still be current
        float switched;  // time at which the new one must have begun
    };
    // Swing loops every second and lift is queued at 0.3 s, so the switch falls at 1.0 s without
    // delay and at 1.5 s with 0.5. The delay counts from the end of the running loop, not from the
    // AddAnimation call.
    for (Case c : {Case{0.0f, 0.95f, 1.05f}, Case{0.5f, 1.45f, 1.55f}}) {
        state.SetAnimation(0, "swing", true);
        state.Update(0.3f);
        state.AddAnimation(0, "lift", false, c.delay);
        state.Update(c.stillOld - 0.3f);
        EXPECT_EQ(Current(0), "swing") << "delay " << c.delay;
        state.Update(c.switched - c.stillOld);
        EXPECT_EQ(Current(0), "lift") << "delay " << c.delay;
    }
}

TEST_F(AnimationStateTest, DelayOnAnEmptyTrackHoldsThePoseBack) {
    state.AddAnimation(0, "swing", false, 0.5f);
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(ArmRotation(), 90.0f);
    // 0.75 s in total less the 0.5 s delay leaves 0.25 s of swing, a quarter of its 90 degree
    // turn.
    state.Update(0.5f);
    EXPECT_NEAR(ArmRotation(), 90.0f + 0.25f * 90.0f, 1e-3f);
}

TEST_F(AnimationStateTest, LoopingEntryCompletesAtEveryLoopOneShotOnce) {
    struct Case {
        bool loop;
        float entryTimeScale;
        float step;
        int steps;
        int completions;
    };
    // Completions are whole seconds of scaled time: 10 steps of 0.25 make 2.5 s and two loop ends,
    // and one 2.5 s step must raise both as well. With scale 2, 8 steps make 4 s, where the end
    // reached exactly counts too. A one-shot completes once in 3 s, and not at all in 0.75 s.
    for (Case c : {Case{true, 1, 0.25f, 10, 2}, Case{true, 1, 2.5f, 1, 2}, Case{true, 2, 0.25f, 8, 4},
                   Case{false, 1, 0.25f, 12, 1}, Case{false, 2, 0.25f, 2, 1}, Case{false, 1, 0.25f, 3, 0}}) {
        int entryCount = 0;
        int stateCount = 0;
        TrackEntry* e = state.SetAnimation(0, "swing", c.loop);
        e->timeScale = c.entryTimeScale;
        e->onComplete = [&](TrackEntry& done) {
            EXPECT_EQ(&done, e);
            ++entryCount;
        };
        state.onComplete = [&](TrackEntry&) { ++stateCount; };
        for (int i = 0; i < c.steps; ++i) state.Update(c.step);
        EXPECT_EQ(entryCount, c.completions)
            << "loop " << c.loop << " step " << c.step << " scale " << c.entryTimeScale;
        EXPECT_EQ(stateCount, c.completions);
    }
}

TEST_F(AnimationStateTest, StateTimeScaleZeroFreezesThePose) {
    state.SetAnimation(0, "swing", true);
    state.Update(0.25f);
    float frozen = ArmRotation();
    EXPECT_NEAR(frozen, 112.5f, 1e-3f);
    int completions = 0;
    state.onComplete = [&](TrackEntry&) { ++completions; };
    state.timeScale = 0.0f;
    // Ten seconds at normal speed would end about ten loops, so a frozen state must raise nothing
    // either.
    for (int i = 0; i < 100; ++i) state.Update(0.1f);
    EXPECT_FLOAT_EQ(ArmRotation(), frozen);
    EXPECT_EQ(completions, 0);
    state.timeScale = 2.0f;
    // 0.125 s at scale 2 adds 0.25 s to the 0.25 s already played, and swing at 0.5 s gives 135.
    state.Update(0.125f);
    EXPECT_NEAR(ArmRotation(), 135.0f, 1e-3f);
}

TEST_F(AnimationStateTest, CrossFadeBlendsOverTheMixAndMixZeroSwitchesAtOnce) {
    // swing gives 135 degrees at 0.5 s and 144 at 0.6 s, spin 120; halfway through a 0.2 s mix the arm is between.
    struct Case {
        float mix;
        float after;
        float expected;
    };
    // In the 132 case swing has moved on to 144 and the weights are equal: (144 + 120) / 2. Had
    // the fading entry stopped at 135, the result would be 127.5.
    for (Case c : {Case{0.0f, 0.0f, 120.0f}, Case{0.0f, 0.1f, 120.0f}, Case{0.2f, 0.0f, 135.0f},
                   Case{0.2f, 0.1f, 132.0f}, Case{0.2f, 0.3f, 120.0f}}) {
        data->defaultMix = c.mix;
        state.SetAnimation(0, "swing", false);
        state.Update(0.5f);
        state.SetAnimation(0, "spin", true);
        state.Update(c.after);  // the fading entry keeps playing while it fades
        EXPECT_NEAR(ArmRotation(), c.expected, 1e-3f) << "mix " << c.mix << " after " << c.after;
        EXPECT_EQ(Current(0), "spin");
    }
}

TEST_F(AnimationStateTest, CrossFadeAlsoAppliesToQueuedSwitches) {
    data->defaultMix = 0.2f;
    state.SetAnimation(0, "swing", false);
    state.AddAnimation(0, "spin", true, 0.0f);
    state.Update(1.1f);  // switched at 1.0 s: 0.1 s into the fade from swing's end (180) to spin (120)
    EXPECT_EQ(Current(0), "spin");
    // The finished swing holds 180 while it fades, so halfway gives (180 + 120) / 2.
    EXPECT_NEAR(ArmRotation(), 150.0f, 1e-3f);
}

TEST_F(AnimationStateTest, HandlerMaySetClearOrQueueOnTheSameTrackDuringItsEvent) {
    std::vector<std::string> seen;
    TrackEntry* first = state.SetAnimation(0, "swing", false);
    first->onComplete = [&](TrackEntry& done) {
        seen.push_back(done.animationName());
        TrackEntry* next = state.SetAnimation(0, "step", true);
        EXPECT_FALSE(done.IsCurrent());
        EXPECT_EQ(done.animationName(), "swing");  // the ended entry is still readable during its event
        next->onComplete = [&](TrackEntry& loopEnd) {
            seen.push_back(loopEnd.animationName());
            state.ClearTrack(0);
            state.AddAnimation(0, "spin", false, 0.0f);
            state.Update(10.0f);  // ignored inside a handler
        };
    };
    // Ends swing exactly; its handler replaces the entry whose event is being raised.
    state.Update(1.0f);
    EXPECT_EQ(Current(0), "step");
    state.Update(2.0f);  // step lasts 2 s
    EXPECT_EQ(Current(0), "spin");
    // Zero shows that the nested Update(10.0f) did not advance the newly started spin.
    EXPECT_EQ(state.GetCurrent(0)->time(), 0.0f);
    state.Update(0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"swing", "step"}));
    for (int i = 0; i < 5; ++i) {
        // Churn the pool: entries ended inside handlers are reused only after they are no longer raised.
        state.SetAnimation(0, "swing", false)->onComplete = [&](TrackEntry&) { state.SetAnimation(0, "swing", false); };
        // 1.5 s passes swing's end, so the handler runs in each round and replaces its own entry.
        state.Update(1.5f);
    }
    EXPECT_EQ(Current(0), "swing");
}

TEST_F(AnimationStateTest, AThrowingHandlerDoesNotStopTheOthersNorLeaveTheStateStuck) {
    int raised = 0;
    state.SetAnimation(0, "swing", true)->onComplete = [](TrackEntry&) { throw std::runtime_error("missing"); };
    state.SetAnimation(1, "spin", true)->onComplete = [&](TrackEntry&) { ++raised; };
    // The exception leaves Update only after track 1's handler has run. The second call must work
    // normally: a state that still took itself to be inside a handler would ignore it, and raised
    // would stay at 1.
    EXPECT_THROW(state.Update(1.0f), std::runtime_error);
    EXPECT_EQ(raised, 1);
    EXPECT_THROW(state.Update(1.0f), std::runtime_error);  // the handler stays, and so does the state's work
    EXPECT_EQ(raised, 2);
    // The throwing handler belongs to the replaced entry and goes with it.
    state.SetAnimation(0, "lift", false);
    EXPECT_NO_THROW(state.Update(1.0f));
    EXPECT_EQ(raised, 3);
}

TEST_F(AnimationStateTest, HigherTracksApplyOverLowerOnesAndClearKeepsThePose) {
    state.SetAnimation(0, "swing", true);
    state.SetAnimation(2, "spin", true);
    state.Update(0.5f);
    EXPECT_FLOAT_EQ(ArmRotation(), 120.0f);
    EXPECT_EQ(Current(1), "(none)");
    // With spin gone, track 0 shows through again at swing's 135.
    state.ClearTrack(2);
    EXPECT_EQ(state.GetCurrent(2), nullptr);
    EXPECT_FLOAT_EQ(ArmRotation(), 135.0f);

    // Apply is called directly because ArmRotation would first reset the arm; 7 must survive since
    // no track is left to write it.
    skeleton.FindBone("arm")->rotation = 7.0f;
    state.ClearTracks();
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 7.0f);
}

TEST_F(AnimationStateTest, SteppedKeysHoldAndUnknownNamesOrTracksChangeNothing) {
    state.SetAnimation(0, "step", false);
    // Just before the step to 140, where an interpolated angle would already be close to it.
    state.Update(1.9f);
    EXPECT_FLOAT_EQ(ArmRotation(), 100.0f);
    state.Update(0.2f);
    EXPECT_FLOAT_EQ(ArmRotation(), 140.0f);

    // Rejected calls return null and leave the running entry in place. Track numbers must be at
    // least 0 and below kMaxTracks.
    EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "dance", true, 0.0f), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "swing", true), nullptr);
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "swing", true), nullptr);
    EXPECT_EQ(Current(0), "step");
}

}  // namespace
}  // namespace ms
