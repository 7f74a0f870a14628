/*
 * Tests a marine that walks to a target point at 40 units a second and idles once within 1 unit of
 * it. The target starts at the origin, so a marine placed elsewhere sets off with no input. Frames
 * last 1/50 s, which makes each step 0.8 units, and the expected positions are built from that. A
 * click is seen only after the frame's step has been taken, so its effect on the walk shows one
 * frame later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/CharacterPositionMovementHandler.h"
#include "platform/bodyparts/UnitAnimation.h"
#include "platform/core/Format.h"
#include "tests/support/Harness.h"

namespace ms::characters {
namespace {

// A 320 x 180 view on the 1280 x 720 screen: 4 pixels per world unit around the centre (640, 360).
constexpr float kPixelsPerUnit = 4.0f;

struct MarineScene : ::testing::Test {
    test::TestEngine t{test::AtFrameTime(1.0f / 50.0f)};

    MarineScene() {
        // The clicks depend on this camera: half its height is 90 units, so 180 units fill the 720
        // pixels at 4 pixels each.
        t.Build(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                    "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 90}]})");
    }
    CharacterPositionMovementHandler& Marine(float x, float y) {
        Entity& e = t.Build(R"({"name": "Marine", "position": [)" + FormatFloat(x) + ", " + FormatFloat(y) +
                            R"(, 0], "components": [{"type": "CharacterPositionMovementHandler"}],
                "children": [{"name": "Body", "components": [{"type": "MeshFilter"},
                    {"type": "MeshRenderer", "material": "bodyparts/marine.png"}]}]})");
        return *e.GetComponent<CharacterPositionMovementHandler>();
    }
    /// A left click at the world point (x, y) on the next frame.
    void ClickAt(float x, float y) {
        // Screen y grows downwards, hence the minus: the world point (40, 20) becomes pixel (800,
        // 280).
        float px = 640.0f + x * kPixelsPerUnit, py = 360.0f - y * kPixelsPerUnit;
        // Only queues the input. The press arrives with the caller's next step and the release
        // with the one after.
        t.PlayScript("0 mouse move " + FormatFloat(px) + " " + FormatFloat(py) + "\n0 mouse down 0\n1 mouse up 0\n");
    }
    static const UnitAnimation& Animation(CharacterPositionMovementHandler& marine) { return marine.unitAnimation(); }
    Vec3 Position(CharacterPositionMovementHandler& marine) { return marine.transform().position(); }
    bool NoErrors() {
        for (const std::string& line : t.log().lines)
            if (line.find("threw") != std::string::npos || line.find("rror") != std::string::npos) {
                ADD_FAILURE() << line;
                return false;
            }
        return true;
    }
};

TEST_F(MarineScene, WalksToTheOriginOnItsOwnAtFortyUnitsASecondThenIdlesFacingTheWayItWalked) {
    CharacterPositionMovementHandler& marine = Marine(-30, 0);
    t.Step(1);
    // One step of 0.8 units takes it from -30 to -29.2.
    EXPECT_NEAR(Position(marine).x, -30.0f + 40.0f / 50.0f, 1e-4f);
    EXPECT_EQ(Animation(marine).GetActiveAnimTypeName(), "dMarine_Walk");
    EXPECT_EQ(Animation(marine).GetActiveDirection(), Direction8::Right);
    // Coming within 1 unit takes 37 steps of 0.8, ending at about -0.4, so 51 frames in all leave
    // room to spare.
    t.Step(50);
    EXPECT_LE(Distance(Position(marine), Vec3{}), 1.0f);
    EXPECT_TRUE(marine.IsArrived());
    EXPECT_EQ(Animation(marine).GetActiveAnimTypeName(), "dMarine_Idle");
    // The marine no longer moves, so this direction has to be remembered from the walk.
    EXPECT_EQ(Animation(marine).GetActiveDirection(), Direction8::Right);
    EXPECT_TRUE(NoErrors());
}

TEST_F(MarineScene, TheArrivalRadiusIsOneUnitInclusive) {
    struct Case {
        float distance;
        bool walks;
    };
    // Exactly 1.0 already counts as arrived, while 1.01 still walks.
    for (Case c : {Case{0.5f, false}, Case{1.0f, false}, Case{1.01f, true}, Case{3.0f, true}}) {
        CharacterPositionMovementHandler& marine = Marine(0, -c.distance);
        t.Step(1);
        EXPECT_EQ(Position(marine).y != -c.distance, c.walks) << c.distance;
        EXPECT_EQ(Animation(marine).GetActiveAnimTypeName(), c.walks ? "dMarine_Walk" : "dMarine_Idle") << c.distance;
        // Removes this marine before the next case builds another with the same name.
        marine.entity().Destroy();
        t.Step(1);
    }
}

TEST_F(MarineScene, AClickSetsTheTargetAtZEqualsZeroAndTheWalkStartsOnTheNextFrame) {
    CharacterPositionMovementHandler& marine = Marine(0, 0);
    // Lets the marine settle at the origin, so a movement seen later can only come from the click.
    t.Step(2);
    ClickAt(40, 20);
    t.Step(1);  // the click's frame: the step was taken towards the old target, where it already stands
    EXPECT_EQ(Position(marine).x, 0.0f);
    EXPECT_NEAR(marine.targetPosition().x, 40.0f, 1e-3f);
    EXPECT_NEAR(marine.targetPosition().y, 20.0f, 1e-3f);
    EXPECT_EQ(marine.targetPosition().z, 0.0f);
    t.Step(1);
    Vec3 p = Position(marine);
    // The direction (40, 20) normalised is (2, 1) / sqrt(5), so the step of 0.8 splits into about
    // 0.716 and 0.358.
    EXPECT_NEAR(p.x, 40.0f / 50.0f * 2.0f / std::sqrt(5.0f), 1e-3f);
    EXPECT_NEAR(p.y, 40.0f / 50.0f / std::sqrt(5.0f), 1e-3f);
    // The walk rises at about 26.6 degrees, which is nearer to the diagonal's 45 than to 0.
    EXPECT_EQ(Animation(marine).GetActiveDirection(), Direction8::UpRight);
    t.Step(100);
    EXPECT_LE(Distance(Position(marine), Vec3{40, 20, 0}), 1.0f);
    EXPECT_EQ(Animation(marine).GetActiveAnimTypeName(), "dMarine_Idle");
    EXPECT_TRUE(NoErrors());
}

TEST_F(MarineScene, ATargetWithDepthIsFlattenedSoTheMarineArrivesInThePlane) {
    CharacterPositionMovementHandler& marine = Marine(0, 0);
    marine.SetTargetPosition({10, 0, 25});
    EXPECT_EQ(marine.targetPosition(), (Vec3{10, 0, 0}));
    t.Step(20);
    // With the depth kept it would never come within 1 unit and would walk on past the point.
    EXPECT_TRUE(marine.IsArrived());
    // Twelve steps of 0.8 reach 9.6, the first position within 1 unit of 10; the eleventh, at 8.8,
    // is still 1.2 away.
    EXPECT_NEAR(Position(marine).x, 9.6f, 0.5f);
    EXPECT_EQ(Position(marine).z, 0.0f);
}

TEST_F(MarineScene, ALaterClickTurnsTheMarineOnTheFrameAfterIt) {
    CharacterPositionMovementHandler& marine = Marine(0, 0);
    t.Step(2);
    ClickAt(60, 0);
    // The first of these frames only takes in the click, and the other four walk 3.2 units to the
    // right.
    t.Step(5);
    EXPECT_EQ(Animation(marine).GetActiveDirection(), Direction8::Right);
    float x = Position(marine).x;
    // Straight below where the marine stands now. The step still taken to the right shifts it by
    // just 0.8 against 60 units of depth, so the new direction remains Down.
    ClickAt(x, -60);
    t.Step(1);  // the second click's frame still steps right
    EXPECT_GT(Position(marine).x, x);
    t.Step(1);
    EXPECT_EQ(Animation(marine).GetActiveDirection(), Direction8::Down);
    EXPECT_LT(Position(marine).y, 0.0f);
}

}  // namespace
}  // namespace ms::characters
