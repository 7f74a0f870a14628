/*
 * These tests drive a click-to-move walker through the shared scene fixture: each builds a player
 * from JSON, advances frames by hand and compares target, position and main animation with values
 * worked out from the distances. A target comes from the starting default, a mouse click, a direct
 * call or an escort component that steers the walker from outside. Order matters, because a click
 * takes effect over two frames and arrival is polled frame by frame with StepUntil.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/EscortTarget.h"
#include "characters/PlayerPositionMovement.h"
#include "characters/Player_Base.h"
#include "tests/characters/BodyPartPlayerFixture.h"

namespace ms::characters {
namespace {

using ClickToMove = test::BodyPartPlayerScene;

constexpr const char* kWalker = R"([{"type": "Player_Base"}, {"type": "PlayerPositionMovement"}])";

// Gives an empty string when the skeleton has no main animation, so a missing one fails the
// comparison instead of crashing the test.
std::string Playing(PlayerPositionMovement& walker) {
    const SingleAnimation* a = walker.playerBase->GetUnitSkeleton().mainAnimation();
    return a ? a->name : "";
}

TEST_F(ClickToMove, TheArrivalRadiusIsOneUnitInclusiveFromTheTargetWhichStartsAtTheOrigin) {
    struct Case {
        float distance;
        bool walks;
    };
    // The pair 1.0 and 1.01 pins the boundary: at exactly one unit the walker stays, just beyond
    // it walks. It starts to the right of the origin, so walking lowers x.
    for (Case c : {Case{0.0f, false}, Case{1.0f, false}, Case{1.01f, true}, Case{30.0f, true}}) {
        Entity& e = Player(kWalker, c.distance, 0.0f);
        PlayerPositionMovement& walker = *e.GetComponent<PlayerPositionMovement>();
        t.Step(1);
        EXPECT_EQ(walker.targetPosition(), (Vec3{0, 0, 0}));
        if (c.walks) {
            EXPECT_NEAR(walker.GetPosition().x, c.distance - PlayerPositionMovement::SPEED * t.dt(), 1e-4f);
            EXPECT_EQ(Playing(walker), "dBareHands_Walk_Left") << c.distance;
        } else {
            EXPECT_EQ(walker.GetPosition().x, c.distance);
            EXPECT_EQ(Playing(walker), "dBareHands_Idle_Down") << c.distance;
        }
        e.Destroy();
        t.Step(1);
    }
    ExpectNoErrors();
}

TEST_F(ClickToMove, AClickWalksThePlayerThereFromTheNextFrameAndItIdlesFacingTheWayItCame) {
    PlayerPositionMovement& walker = *Player(kWalker).GetComponent<PlayerPositionMovement>();
    t.Step(1);
    ClickAt(-40, 30);  // two frames: the click's, in which the step still heads for the origin, and the next
    EXPECT_NEAR(walker.targetPosition().x, -40.0f, 1e-3f);
    EXPECT_NEAR(walker.targetPosition().y, 30.0f, 1e-3f);
    EXPECT_EQ(walker.targetPosition().z, 0.0f);
    // The click is 50 units from the origin, so the direction is (-40, 30) / 50 = (-0.8, 0.6), and
    // just one frame of walking has happened.
    EXPECT_NEAR(walker.GetPosition().x, -0.8f * PlayerPositionMovement::SPEED * t.dt(), 1e-3f);
    EXPECT_EQ(Playing(walker), "dBareHands_Walk_UpLeft");
    ASSERT_TRUE(StepUntil([&] { return walker.IsArrived(); }));
    // One more frame runs after arrival so that the animation has changed from walking to idle
    // before it is checked.
    t.Step(1);
    EXPECT_LE(Distance(walker.GetPosition(), Vec3{-40, 30, 0}), 1.0f);
    EXPECT_EQ(Playing(walker), "dBareHands_Idle_UpLeft");
    // A click within a unit of where it stands leaves it standing.
    Vec3 here = walker.GetPosition();
    ClickAt(here.x + 0.5f, here.y);
    t.Step(3);
    EXPECT_EQ(walker.GetPosition(), here);
    EXPECT_EQ(Playing(walker), "dBareHands_Idle_UpLeft");
    ExpectNoErrors();
}

TEST_F(ClickToMove, ATargetWithDepthIsFlattened) {
    PlayerPositionMovement& walker = *Player(kWalker).GetComponent<PlayerPositionMovement>();
    // With z dropped the target is 13 units away, as 12 and 5 are the legs of a 5-12-13 triangle.
    walker.SetTargetPosition({12, -5, -40});
    EXPECT_EQ(walker.targetPosition(), (Vec3{12, -5, 0}));
    ASSERT_TRUE(StepUntil([&] { return walker.IsArrived(); }, 60));
    EXPECT_EQ(walker.GetPosition().z, 0.0f);
}

TEST_F(ClickToMove, TheEscortStandsBesideTheLeaderAndBesideEachClickOnItsOwnSide) {
    t.Build(R"({"name": "Leader", "position": [20, 0, 0]})");
    PlayerPositionMovement& walker = *Player(kWalker, 0, 0).GetComponent<PlayerPositionMovement>();
    t.Build(R"({"name": "Escort", "components": [{"type": "EscortTarget", "walker": "Player#PlayerPositionMovement",
                "leader": "Leader", "spacing": 10}]})");
    t.Step(1);
    // The leader is at x = 20 and the walker at 0, so a spacing of 10 on the near side gives 20 -
    // 10 = 10. The later click at -30 has the walker on its right, giving -30 + 10 = -20.
    EXPECT_EQ(walker.targetPosition(), (Vec3{10, 0, 0})) << "on the walker's (left) side of the leader";
    ASSERT_TRUE(StepUntil([&] { return walker.IsArrived(); }, 60));
    ClickAt(-30, 20);  // the escort comes from the right of the click, so it stands to its right
    EXPECT_NEAR(walker.targetPosition().x, -20.0f, 1e-3f);
    EXPECT_NEAR(walker.targetPosition().y, 20.0f, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return walker.IsArrived(); }, 200));
    ExpectNoErrors();
}

}  // namespace
}  // namespace ms::characters
