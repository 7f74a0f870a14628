/*
 * Checks the animation layer of a player: which clip each call starts, which way it faces, when
 * its callbacks fire and where its mesh is drawn. A Play call changes the active type and
 * direction at once, so many checks follow it directly; triggers, completion and the passing of
 * clip time need the scene to be stepped. The punch and kick share one parameterised test, since
 * they differ only in the call, the clip and the body parts reported.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/Player_Base.h"
#include "platform/render/MeshFilter.h"
#include "tests/characters/BodyPartPlayerFixture.h"

namespace ms::test {
namespace {

using characters::Player_Base;

class PlayerBase : public BodyPartPlayerScene {
protected:
    // Must be declared before bodyFilter: members are initialised in order, and the player has to
    // be built before its Body can be found. It stands away from the origin so that a local
    // position passed off as a world one would show.
    Player_Base& base = *Player(R"([{"type": "Player_Base"}])", 10.0f, -5.0f).GetComponent<Player_Base>();
    MeshFilter& bodyFilter = *t.Find("Player/Body").GetComponent<MeshFilter>();
};

// One strike and what it should report. The name becomes the test's suffix, so it must be unique
// and hold only letters, digits or underscores.
struct StrikeCase {
    const char* name;
    bool kick;
    const char* typeName;
    const char* hitPart;    // reported at "HIT"
    const char* otherPart;  // reported at any other trigger
};

class PlayerBaseStrikes : public PlayerBase, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(PlayerBaseStrikes, TheHitTriggerReportsOnePartAndAnyOtherTriggerTheOtherThenTheStrikeCompletes) {
    const StrikeCase& c = GetParam();
    // Both parts are recorded inside the callback, because the skeleton moves on and its positions
    // after the strike would no longer match the reported one.
    struct Report {
        Vec3 reported, hitPart, otherPart;
    };
    std::vector<Report> reports;
    int completed = 0;
    UnitSkeleton& skeleton = base.GetUnitSkeleton();
    Player_Base::HitCallback onHit = [&](Vec3 at) {
        reports.push_back({at, skeleton.GetBodyPartPosition(c.hitPart), skeleton.GetBodyPartPosition(c.otherPart)});
    };
    Player_Base::CompleteCallback onComplete = [&] { ++completed; };
    if (c.kick)
        base.PlayKickAnimation({1, 0, 0}, onHit, onComplete);
    else
        base.PlayPunchAnimation({1, 0, 0}, onHit, onComplete);
    EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), c.typeName);
    EXPECT_EQ(base.GetUnitAnimation().GetActiveDirection(), Direction8::Right);
    ASSERT_TRUE(StepUntil([&] { return completed > 0; }));
    ASSERT_EQ(reports.size(), 2u);
    // Frame 1 raises "SECOND" (the other part), a later frame "HIT"; the parts stand apart in both frames.
    EXPECT_GT(Distance(reports[0].hitPart, reports[0].otherPart), 0.5f);
    EXPECT_GT(Distance(reports[1].hitPart, reports[1].otherPart), 0.5f);
    EXPECT_LT(Distance(reports[0].reported, reports[0].otherPart), 1e-4f);
    EXPECT_LT(Distance(reports[1].reported, reports[1].hitPart), 1e-4f);
    // Positions are in the world: near the player at (10, -5), not near the origin.
    EXPECT_LT(Distance(reports[1].reported, {10, -5, 0}), 12.0f);
    EXPECT_GT(reports[1].reported.x, 10.0f);  // struck to the right
    // Steps on past the end to show that completion is reported once and not again while the last
    // frame is held.
    t.Step(20);
    EXPECT_EQ(completed, 1);
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(, PlayerBaseStrikes,
                         ::testing::Values(StrikeCase{"Punch", false, "dBareHands_PunchQuick", "HandR", "HandL"},
                                           StrikeCase{"Kick", true, "dBareHands_KickQuick", "FootL", "FootR"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerBase, PunchAndKickAreTheirOwnAnimationsAndTheHandsAreReportedWhereTheyAreDrawn) {
    base.PlayPunchAnimation({0, -1, 0}, nullptr, nullptr);
    EXPECT_TRUE(base.IsPlayingPunchAnimation());
    EXPECT_FALSE(base.IsPlayingKickAnimation());
    base.PlayKickAnimation({0, -1, 0}, nullptr, nullptr);
    EXPECT_FALSE(base.IsPlayingPunchAnimation());
    EXPECT_TRUE(base.IsPlayingKickAnimation());
    t.Step(3);
    UnitSkeleton& skeleton = base.GetUnitSkeleton();
    EXPECT_LT(Distance(base.GetHandLPosition(), skeleton.GetBodyPartPosition("HandL")), 1e-5f);
    EXPECT_LT(Distance(base.GetHandRPosition(), skeleton.GetBodyPartPosition("HandR")), 1e-5f);
    EXPECT_GT(Distance(base.GetHandLPosition(), base.GetHandRPosition()), 0.5f);
    EXPECT_EQ(base.GetPosition(), (Vec3{10, -5, 0}));
    // Without callbacks the kick plays to its end and nothing is reported.
    t.Step(60);
    EXPECT_TRUE(base.IsPlayingKickAnimation());  // an ended one-shot holds its last frame
    ExpectNoErrors();
}

TEST_F(PlayerBase, APunchDuringAPunchStartsAgainFromItsFirstFrameAndOnlyTheSecondCompletes) {
    int firstCompleted = 0, secondCompleted = 0, secondHits = 0;
    base.PlayPunchAnimation({1, 0, 0}, nullptr, [&] { ++firstCompleted; });
    t.Step(12);  // past frame 2 of 8
    int hand = base.GetUnitSkeleton().BodyPart("HandR");
    EXPECT_GT(base.GetUnitSkeleton().BodyPartTime(hand), 0.1f);
    // Replacing a running punch drops its callbacks: the first completion must stay at 0 even
    // after the second play has ended. The hand's time is back at 0 before any step, so the
    // restart happens inside the call.
    base.PlayPunchAnimation(
        {1, 0, 0}, [&](Vec3) { ++secondHits; }, [&] { ++secondCompleted; });
    EXPECT_EQ(base.GetUnitSkeleton().BodyPartTime(hand), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return secondCompleted > 0; }));
    EXPECT_EQ(firstCompleted, 0);
    EXPECT_EQ(secondHits, 2);  // "SECOND" and "HIT" of the new play
}

TEST_F(PlayerBase, IdleFacesTheLastWalkDirectionAndWalkingFollowsTheMoveVector) {
    t.Step(1);
    EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), "");  // nothing plays until asked
    base.PlayIdleAnim();
    EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), "dBareHands_Idle");
    EXPECT_EQ(base.GetUnitAnimation().GetActiveDirection(), Direction8::Down);  // before any walk
    base.PlayMoveAnim({-1, 0, 0});
    t.Step(5);
    EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), "dBareHands_Walk");
    EXPECT_EQ(base.GetUnitAnimation().GetActiveDirection(), Direction8::Left);
    // A zero move vector means standing still: it switches to idle and keeps the last direction,
    // here Left, instead of falling back to Down.
    base.PlayMoveAnim({0, 0, 0});
    t.Step(1);
    EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), "dBareHands_Idle");
    EXPECT_EQ(base.GetUnitAnimation().GetActiveDirection(), Direction8::Left);
    ASSERT_NE(base.GetUnitSkeleton().mainAnimation(), nullptr);
    EXPECT_EQ(base.GetUnitSkeleton().mainAnimation()->name, "dBareHands_Idle_Left");
    base.PlayMoveAnim({0.7f, 0.7f, 0});
    // No step lies between the two calls, so the walk direction must be remembered by PlayMoveAnim
    // itself and not by a later frame update.
    base.PlayIdleAnim();
    EXPECT_EQ(base.GetUnitAnimation().GetActiveDirection(), Direction8::UpRight);
}

// Only the sign of x picks the clip; y has no say. Zero counts as right, so a jump straight up has
// a defined side, and even -0.01 is enough for left.
TEST_F(PlayerBase, AJumpFacesRightForXOfZeroOrMoreAndLeftBelow) {
    const std::pair<Vec3, const char*> cases[] = {
        {{0, 1, 0}, "dBareHands_JumpRight"},
        {{0, 0, 0}, "dBareHands_JumpRight"},
        {{-0.01f, 1, 0}, "dBareHands_JumpLeft"},
        {{3, -1, 0}, "dBareHands_JumpRight"},
    };
    for (const auto& [move, expected] : cases) {
        base.PlayIdleAnim();  // the jump is a plain play: start from something else
        base.PlayJumpAnim(move);
        ASSERT_NE(base.GetUnitSkeleton().mainAnimation(), nullptr);
        EXPECT_EQ(base.GetUnitSkeleton().mainAnimation()->name, expected) << move.x;
        // The jump clip is played directly on the skeleton and not as a directional type, so no
        // type name is active while it runs.
        EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), "");
    }
}

TEST_F(PlayerBase, TraversalPosesPlayTheirTypesInTheGivenDirection) {
    // A lambda cannot capture the member base by name, hence this local reference. It refers to
    // the same player.
    Player_Base& b = base;
    const std::pair<std::function<void(Vec3)>, const char*> poses[] = {
        {[&b](Vec3 d) { b.PlayWebZipShootAnimation(d); }, "Spiderman_ShootWebZip"},
        {[&b](Vec3 d) { b.PlayWebZipFlyingAnimation(d); }, "Spiderman_WebZipFlying"},
        {[&b](Vec3 d) { b.PlaySlidingAnimation(d); }, "Spiderman_Sliding"},
    };
    for (const auto& [play, typeName] : poses) {
        play({0, 1, 0});
        EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), typeName);
        EXPECT_EQ(base.GetUnitAnimation().GetActiveDirection(), Direction8::Up);
    }
}

TEST_F(PlayerBase, TheMeshIsDrawnIntoBodyOnlyWhileEnabledAndRefreshShowsItAgain) {
    base.PlayMoveAnim({1, 0, 0});
    t.Step(2);
    ASSERT_NE(bodyFilter.sharedMesh(), nullptr);
    EXPECT_EQ(bodyFilter.sharedMesh(), base.GetUnitSkeleton().mesh());
    EXPECT_FALSE(bodyFilter.sharedMesh()->vertices.empty());

    // Another skeleton draws into the same filter while this one is off: time stands still for it.
    base.SetEnabled(false);
    auto other = std::make_shared<Mesh>();
    bodyFilter.SetSharedMesh(other);
    int foot = base.GetUnitSkeleton().BodyPart("FootL");
    float time = base.GetUnitSkeleton().BodyPartTime(foot);
    t.Step(10);
    EXPECT_EQ(base.GetUnitSkeleton().BodyPartTime(foot), time);
    EXPECT_EQ(bodyFilter.sharedMesh(), other);
    // Works while the component is still off, and puts the mesh back without a step.
    base.RefreshBodySkeletonMesh();
    EXPECT_EQ(bodyFilter.sharedMesh(), base.GetUnitSkeleton().mesh());
    base.SetEnabled(true);
    t.Step(1);
    EXPECT_GT(base.GetUnitSkeleton().BodyPartTime(foot), time);
    ExpectNoErrors();
}

TEST_F(PlayerBase, AMissingAnimationOrBodyIsReportedAndTheOthersGoOn) {
    // Built without a Body child, so the problem is logged while building and PlayIdleAnim throws
    // MissingReference. The fixture's own player, in the same scene, must still animate
    // afterwards.
    Entity& bare = t.Build(R"({"name": "NoBody", "components": [{"type": "Player_Base"}]})");
    EXPECT_TRUE(t.log().Contains("Body"));
    EXPECT_THROW(bare.GetComponent<Player_Base>()->PlayIdleAnim(), MissingReference);
    t.Step(2);
    base.PlayIdleAnim();
    t.Step(1);
    EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), "dBareHands_Idle");
}

}  // namespace
}  // namespace ms::test
