/*
 * Checks how an arm's bone is turned from the stick, the body animation and the side the skeleton
 * faces. Each test picks a body animation, sets the stick, steps once, and reads the bone
 * rotation, the component's remembered rotation and the log lines that tell which branch ran.
 * Expected angles are built from the offsets loaded with the scene, so retuning those does not
 * break the tests.
 */
#include "platform/skeletal/BoneFollower.h"
#include "tests/match/RangeFixture.h"

namespace ms::match::test {
namespace {

class AimTest : public RangeFixture {
protected:
    // The turn needs to come first: FaceRight steers with the D key, and Move is switched off
    // straight after it.
    void SetUp() override {
        RangeFixture::SetUp();
        FaceRight();               // the right arm aims
        move().SetEnabled(false);  // the tests choose the body animation themselves
    }
    float ArmRotation(const char* arm) {
        return t().Find(std::string("Marine/") + arm).GetComponent<BoneFollower>()->bone().rotation;
    }
    float HandRotation(const char* arm) {
        return t().Find(std::string("Marine/") + arm + "/Hand").GetComponent<BoneFollower>()->bone().rotation;
    }
    // Track 2 holds the body animation, the same track that a later test clears to leave the arm
    // without one.
    void Body(const char* animation) { skeleton().state().SetAnimation(2, animation, true); }
};

struct AimCase {
    const char* body;
    Vec2 stick;
    float scaleX;
    const char* line;
    float expected;  ///< in terms of the scene's offsets, filled in by the test
};

TEST_F(AimTest, OffsetTableAndLogLinesMirroredWhenFacingLeft) {
    PlayerAimWeapon& right = arm("ArmRight");
    const float d = right.delayAngle, n = right.notMovingDelay, r = right.runningDelay, j = right.movingDelayJump;
    // Before offsets the angle is the stick's direction less 90 degrees: right gives 0 - 90 = -90,
    // up gives 0, left gives 90 and down gives -180. A centred stick uses the notMovingDelay
    // offset alone, plus runningDelay when running. With scaleX -1 the sign flips, so -90 - d
    // becomes 90 + d.
    const AimCase cases[] = {
        {"running", {1, 0}, 1, "Pozdrav1", -90 - d}, {"running", {0, 0}, 1, "Pozdrav2", -(n + r)},
        {"stand", {0, 1}, 1, "Pozdrav3", -j},        {"stand", {0, 0}, 1, "Pozdrav2", -n},
        {"stand", {-1, 0}, 1, "Pozdrav3", 90 - j},   {"running", {1, 0}, -1, "Pozdrav1", 90 + d},
        {"stand", {0, 0}, -1, "Pozdrav2", n},        {"jump R", {0, -1}, 1, "Pozdrav3", -180 - j},
    };
    for (const AimCase& c : cases) {
        Body(c.body);
        Stick(c.stick);
        skeleton().skeleton().scaleX = c.scaleX;
        // The log is emptied before the single step, so the counts below belong to one update.
        t().log().lines.clear();
        t().Step(1);
        EXPECT_NEAR(ArmRotation("ArmRight"), c.expected, 1e-3f) << c.body << " " << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(right.previousRotation(), c.expected, 1e-3f);
        EXPECT_FLOAT_EQ(HandRotation("ArmRight"), 23.189f);
        EXPECT_EQ(t().log().Count(c.line), 1) << c.body;
        EXPECT_EQ(t().log().lines.size(), 1u) << "one line per active arm and update";
    }
}

TEST_F(AimTest, WithoutABodyAnimationTheArmHoldsItsLastRotation) {
    Body("stand");
    Stick({1, 0});
    t().Step(1);
    const float held = arm("ArmRight").previousRotation();
    // With the track empty the stick's move from right to up must have no effect, which is why the
    // rotation was saved beforehand.
    skeleton().state().ClearTrack(2);
    Stick({0, 1});
    t().log().lines.clear();
    t().Step(1);
    EXPECT_FLOAT_EQ(ArmRotation("ArmRight"), held);
    EXPECT_FLOAT_EQ(HandRotation("ArmRight"), 23.189f);
    EXPECT_EQ(t().log().Count("Pozzzz"), 1);
}

TEST_F(AimTest, InactiveArmIsNeverTurnedAndTwoActiveArmsWriteTwoLines) {
    Body("stand");
    skeleton().SetTimeScale(0.0f);  // a still pose, so only an aim could move the arm
    Stick({0, 1});
    t().Step(1);
    const float posed = ArmRotation("ArmLeft");
    const float lastAimed = arm("ArmLeft").previousRotation();  // from before the marine turned right
    Stick({1, 0});
    t().Step(1);
    EXPECT_FLOAT_EQ(ArmRotation("ArmLeft"), posed) << "the left arm keeps the pose the body gives it";
    EXPECT_FLOAT_EQ(arm("ArmLeft").previousRotation(), lastAimed);
    // Now both arms are on, and each writes its own line in the one step that follows.
    arm("ArmLeft").isOn = true;
    t().log().lines.clear();
    t().Step(1);
    EXPECT_EQ(t().log().Count("Pozdrav3"), 2);
}

TEST_F(AimTest, TheArmAimsAlsoWhileTheBehaviourIsDisabled) {
    arm("ArmRight").SetEnabled(false);
    Body("stand");
    Stick({0, 1});
    t().Step(1);
    // The stick points up, which is 0 before offsets, so only the negated movingDelayJump remains.
    EXPECT_NEAR(ArmRotation("ArmRight"), -arm("ArmRight").movingDelayJump, 1e-3f);
}

}  // namespace
}  // namespace ms::match::test
