// Where the marine's shots go with the range's arm offsets, through the inputs a player has: the walking
// keys, the arrow keys and the stick, in both aim styles, running and standing. Every frame's shot
// direction is read from the active gun (the geometry every shot uses).

#include <cmath>
#include <string>

#include "platform/joystick/Joystick.h"
#include "tests/match/RangeFixture.h"

namespace ms::match::test {
namespace {

class ShotAngleTest : public RangeFixture {
protected:
    void Style(bool fixedAim) {
        Joystick& stick = *t().Find("Controls/Joystick").GetComponent<Joystick>();
        stick.snapX = stick.snapY = fixedAim;
    }
    /// The angle of the active gun's shot now, in degrees, wrapped to (-180, 180].
    float Angle() {
        float a = guns().ShotGeometry().angle;
        while (a > 180.0f) a -= 360.0f;
        while (a <= -180.0f) a += 360.0f;
        return a;
    }
    static float Off(float angle, float expected) {
        float d = std::fmod(angle - expected + 540.0f, 360.0f) - 180.0f;
        return std::abs(d);
    }
    /// The largest miss from `expected` over `seconds` of frames.
    float WorstOver(float seconds, float expected) {
        float worst = 0.0f;
        for (int f = 0; f < static_cast<int>(seconds / t().dt()); ++f) {
            t().Step(1);
            worst = std::max(worst, Off(Angle(), expected));
        }
        return worst;
    }
    /// Keys and stick let go.
    void LetGo() {
        for (Key k : {Key::A, Key::D, Key::Left, Key::Right, Key::Up, Key::Down}) t().input().SetKey(k, false);
        Stick({});
    }
};

struct HeldCase {
    const char* what;
    Key key;      ///< held, or Key::Unknown
    Vec2 stick;   ///< held on the gamepad stick
    float level;  ///< the side's level direction: 0 right, 180 left
};

constexpr float kLevelWithin = 2.0f;

TEST_F(ShotAngleTest, ShotsToEitherSideFlyLevelRunningAndStandingInBothAimStyles) {
    const HeldCase cases[] = {
        {"D", Key::D, {}, 0.0f},
        {"A", Key::A, {}, 180.0f},
        {"arrow right", Key::Right, {}, 0.0f},
        {"arrow left", Key::Left, {}, 180.0f},
        {"stick right", Key::Unknown, {1.0f, 0.0f}, 0.0f},
        {"stick left", Key::Unknown, {-1.0f, 0.0f}, 180.0f},
    };
    for (bool fixedAim : {false, true}) {
        for (const HeldCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fixedAim ? ", fixed aim" : ", free aim"));
            SetUp();
            Style(fixedAim);
            // Walk away from the wall in the way first, so the run has room.
            marine().transform().SetPosition({c.level == 0.0f ? -12.0f : 12.0f, -3.0f + 0.02f, 0.0f});
            t().StepSeconds(0.5f);
            if (c.key != Key::Unknown) t().input().SetKey(c.key, true);
            Stick(c.stick);
            // The first frames turn the marine round and start the run; from then on every shot counts.
            t().StepSeconds(0.1f);
            EXPECT_LE(WorstOver(1.5f, c.level), kLevelWithin) << "running";
            EXPECT_GT(std::abs(body().velocity().x), move().finalVelocity * 0.8f) << "it ran";
            LetGo();
            t().StepSeconds(1.5f);  // slides to a stop and stands
            ASSERT_EQ(skeleton().state().GetCurrent(2)->animationName(), "stand");
            EXPECT_LE(WorstOver(2.5f, c.level), kLevelWithin) << "standing, through a whole sway of the body";
        }
    }
}

TEST_F(ShotAngleTest, ShotsFlyLevelThroughAJumpOnTheSpot) {
    // The arms hang off the torso, so the body's lean in the push-off and in the fall turns every shot
    // fired in the air; a jump on the spot plays them with no run to take out.
    for (float level : {0.0f, 180.0f}) {
        SCOPED_TRACE(level);
        SetUp();
        marine().transform().SetPosition({level == 0.0f ? -12.0f : 12.0f, -3.0f + 0.02f, 0.0f});
        t().StepSeconds(0.5f);
        // Turn to the side with a tap, then stand still.
        const Key side = level == 0.0f ? Key::D : Key::A;
        t().input().SetKey(side, true);
        t().Step(1);
        t().input().SetKey(side, false);
        t().StepSeconds(1.5f);
        ASSERT_EQ(skeleton().state().GetCurrent(2)->animationName(), "stand");
        move().Jump();
        t().Step(1);
        EXPECT_GT(body().velocity().y, 0.0f) << "it jumped";
        EXPECT_LE(WorstOver(1.2f, level), kLevelWithin) << "from the push-off through the fall to the landing";
    }
}

TEST_F(ShotAngleTest, ADiagonalStickShootsAtFortyFiveDegreesAndStraightUpIsUp) {
    const float d = std::sqrt(0.5f);
    struct Case {
        Vec2 stick;
        bool fixedAim;
        float expected;
    };
    const Case cases[] = {
        {{d, d}, false, 45.0f},        {{-d, d}, false, 135.0f}, {{0.9f, 0.9f}, true, 45.0f},
        {{-0.9f, 0.9f}, true, 135.0f}, {{d, -d}, false, -45.0f}, {{-0.9f, -0.9f}, true, -135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stick.x) + ", " + std::to_string(c.stick.y) + (c.fixedAim ? " fixed" : " free"));
        SetUp();
        Style(c.fixedAim);
        marine().transform().SetPosition({c.stick.x > 0 ? -12.0f : 12.0f, -3.0f + 0.02f, 0.0f});
        t().StepSeconds(0.5f);
        Stick(c.stick);
        t().StepSeconds(0.1f);
        EXPECT_LE(WorstOver(1.0f, c.expected), kLevelWithin) << "running";
        // Then standing, facing that way, with the stick straight up.
        Stick({});
        t().StepSeconds(1.5f);
        Stick({0.0f, 1.0f});
        EXPECT_LE(WorstOver(2.5f, 90.0f), kLevelWithin) << "standing, stick up";
    }
}

TEST_F(ShotAngleTest, BeforeAnyInputToASideTheStickAimsTheGunThatFires) {
    struct Case {
        Vec2 stick;
        float expected;
    };
    for (const Case c : {Case{{0, 1}, 90.0f}, Case{{0, -1}, -90.0f}}) {
        SCOPED_TRACE(c.expected);
        SetUp();
        Stick(c.stick);
        EXPECT_LE(WorstOver(1.0f, c.expected), kLevelWithin);
        EXPECT_FALSE(guns().isRight) << "no input to a side yet";
    }
}

}  // namespace
}  // namespace ms::match::test
