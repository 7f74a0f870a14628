/*
 * Drives the marine of the firing range through keys, the stick and direct calls, then checks what
 * its movement does to the physics body, the skeleton, the layer collisions and the panels. Input
 * and calls set a state, and stepping the engine lets it act, so a check after a step sees the
 * effect and a check right after a call sees only what happens at once. Contacts are handed
 * straight to the marine's handlers instead of being staged in the physics world. The times
 * expected here rest on steps of 0.02 s.
 */
#include "match/MotherShip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "tests/match/RangeFixture.h"

namespace ms::match::test {
namespace {

class MoveTest : public RangeFixture {
protected:
    // Collisions between layers are switched off for whole pairs of layers, so the two helpers
    // below ask the physics world, not the marine's own collider.
    Physics2D& physics() { return t().engine().Get<Physics2D>(); }
    int Layer(const char* name) { return t().scene().LayerNumber(name); }
    bool PlatformsOff() { return physics().GetIgnoreLayerCollision(Layer("Player"), Layer("Ground")); }
    bool EnemiesOff() { return physics().GetIgnoreLayerCollision(Layer("Player"), Layer("Enemybb")); }
    Canvas& resultPanel() { return *t().Find("ResultPanel").GetComponent<Canvas>(); }
    // Builds the trigger that counts as an enemy by its layer, 13. It stands far off at (40, 40),
    // because the tests pass it to OnTriggerEnter themselves and choose the moment of each
    // contact.
    Collider2D& EnemyTrigger() {
        Entity& e = t().Build(R"({"name": "Probe", "layer": 13, "position": [40, 40, 0],
            "components": [{"type": "BoxCollider2D", "isTrigger": true}]})");
        return *e.GetComponent<Collider2D>();
    }
};

// The comparison is exact on purpose: Jump() acts only at a vertical velocity of exactly zero, so
// a tiny remainder at rest would leave the marine unable to jump.
TEST_F(MoveTest, StandsOnTheFloorWithExactZeroVelocity) {
    EXPECT_EQ(body().velocity().y, 0.0f);
    EXPECT_EQ(body().velocity().x, 0.0f);
    EXPECT_EQ(skeleton().state().GetCurrent(2)->animationName(), "stand");
    EXPECT_FALSE(resultPanel().enabled());
}

// With both keys held D wins. Walking right goes with IsFacingRight() false, skin LEFT and scaleX
// 1; the walk to the left below expects the opposite of each.
TEST_F(MoveTest, DAndATogetherWalkRight) {
    t().input().SetKey(Key::A, true);
    t().input().SetKey(Key::D, true);
    float x0 = marine().transform().position().x;
    t().StepSeconds(0.5f);
    EXPECT_GT(marine().transform().position().x, x0 + 0.5f);
    EXPECT_FALSE(move().IsFacingRight());
    EXPECT_EQ(skeleton().skeleton().skinName(), "LEFT");
    EXPECT_EQ(skeleton().skeleton().scaleX, 1.0f);
    EXPECT_TRUE(arm("ArmRight").isOn);
    EXPECT_FALSE(arm("ArmLeft").isOn);
    EXPECT_TRUE(guns().isRight);
    EXPECT_EQ(skeleton().state().GetCurrent(2)->animationName(), "running");
}

TEST_F(MoveTest, WalkingLeftMirrorsAndSwitchesArmsAndTheSpeedLimitHolds) {
    t().input().SetKey(Key::A, true);
    t().StepSeconds(1.0f);
    EXPECT_TRUE(move().IsFacingRight());
    EXPECT_EQ(skeleton().skeleton().skinName(), "RIGHT");
    EXPECT_EQ(skeleton().skeleton().scaleX, -1.0f);
    EXPECT_TRUE(arm("ArmLeft").isOn);
    EXPECT_FALSE(guns().isRight);
    // The force stops once the speed is past the limit; one step can overshoot it by its gain.
    const float gain = Move::kWalkForce / body().mass() * 0.02f;
    // Walking left makes the velocity negative, hence the minus sign. The extra 1e-4 only absorbs
    // rounding.
    EXPECT_LE(-body().velocity().x, move().finalVelocity + gain + 1e-4f);
    // The lower bound shows that the marine really reached the limit within the second, to within
    // the gain of one step.
    EXPECT_GT(-body().velocity().x, move().finalVelocity - gain);
}

// Even 0.001 upwards refuses the jump. An accepted one only sets jumping(), and the next step
// applies the force and clears it.
TEST_F(MoveTest, JumpIsIgnoredUnlessVerticalVelocityIsExactlyZero) {
    body().SetVelocity({0.0f, 0.001f});
    move().Jump();
    EXPECT_FALSE(move().jumping());
    body().SetVelocity({0.0f, 0.0f});
    move().Jump();
    EXPECT_TRUE(move().jumping());
    t().Step(1);  // one step: the jump force acts for 0.02 s
    EXPECT_FALSE(move().jumping());
    const float dt = 0.02f;
    const float g = -9.81f * body().gravityScale();
    // From rest, one step adds the jump force per mass plus gravity, times dt, and the drag then
    // divides the result by 1 + dt * drag.
    EXPECT_NEAR(body().velocity().y, (Move::kJumpForce / body().mass() + g) * dt / (1 + dt * body().linearDrag()),
                0.02f);
    EXPECT_EQ(skeleton().state().GetCurrent(2)->animationName(), "jump R");
    EXPECT_EQ(skeleton().state().GetCurrent(2)->timeScale, 2.0f);
}

// One stick position, and whether a jump made with it drops through the platform instead of
// rising.
struct StickCase {
    Vec2 stick;
    bool drops;
};

// The cases close in on the edges of the window: y = -0.25 drops and -0.24 does not, x = 0.34 to
// either side drops and 0.35 does not. A centred stick jumps.
TEST_F(MoveTest, DropThroughWindowOfTheJoystick) {
    const StickCase cases[] = {
        {{0.0f, -0.25f}, true},   {{0.34f, -0.9f}, true},  {{-0.34f, -0.9f}, true}, {{0.35f, -0.9f}, false},
        {{-0.35f, -0.9f}, false}, {{0.0f, -0.24f}, false}, {{0.0f, 0.0f}, false},
    };
    for (const StickCase& c : cases) {
        SetUp();  // a fresh marine on the floor
        // The stick moves only after Jump() has returned, so the choice between drop and jump
        // falls in the step that follows.
        move().Jump();
        Stick(c.stick);
        t().Step(1);
        Stick({});
        EXPECT_EQ(PlatformsOff(), c.drops) << c.stick.x << ", " << c.stick.y;
        // Exactly one of the two happens: a drop must not also give upward speed.
        EXPECT_EQ(body().velocity().y > 1.0f, !c.drops) << "jumped";
        if (c.drops) {
            // Bounds the 0.2 s from both sides: after 0.18 s more the platforms are still off, and
            // another 0.04 s brings the total to 0.22 s, past the end.
            t().StepSeconds(0.18f);
            EXPECT_TRUE(PlatformsOff());
            t().StepSeconds(0.04f);
            EXPECT_FALSE(PlatformsOff()) << "collisions come back after 0.2 s";
        }
    }
}

// Holding S down gives an ordinary jump; the drop needs the stick.
TEST_F(MoveTest, KeysCannotDropThroughAPlatform) {
    t().input().SetKey(Key::S, true);
    move().Jump();
    t().Step(1);
    EXPECT_FALSE(PlatformsOff());
    EXPECT_GT(body().velocity().y, 1.0f);
}

TEST_F(MoveTest, HurtBlinksTwoSecondsAndIgnoresHurtsMeanwhile) {
    Collider2D& enemy = EnemyTrigger();
    MeshRenderer& renderer = *marine().GetComponent<MeshRenderer>();
    move().OnTriggerEnter(enemy);
    EXPECT_EQ(move().life, 2);
    EXPECT_TRUE(move().hurt());
    EXPECT_TRUE(EnemiesOff());
    EXPECT_FALSE(renderer.enabled()) << "the first switch hides the marine";
    move().OnTriggerEnter(enemy);
    EXPECT_EQ(move().life, 2) << "a hurt during the blink is ignored";
    // 20 switches, 0.1 s apart: hidden, shown, ... and shown again at the end.
    int switches = 1;
    // The first switch came with the contact itself and is already counted, so the loop has 19
    // left to find. An even total ends with the marine shown.
    bool shown = renderer.enabled();
    // The bound of 100 steps, 2 s, lets a blink that never ends fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 100 && move().hurt(); ++i) {
        t().Step(1);
        if (renderer.enabled() != shown) {
            shown = renderer.enabled();
            ++switches;
        }
    }
    EXPECT_EQ(switches, 20);
    EXPECT_FALSE(move().hurt());
    EXPECT_TRUE(renderer.enabled());
    EXPECT_FALSE(EnemiesOff());
    // With the blink over, the same trigger hurts again and life goes from 2 to 1.
    move().OnTriggerEnter(enemy);
    EXPECT_EQ(move().life, 1);
}

TEST_F(MoveTest, OtherLayersDoNotHurt) {
    Collider2D& other = EnemyTrigger();
    // Only the layer differs from the enemy trigger, so the layer alone decides.
    other.entity().SetLayer(8);
    move().OnTriggerEnter(other);
    EXPECT_EQ(move().life, 3);
    EXPECT_FALSE(move().hurt());
}

TEST_F(MoveTest, ThirdHurtKillsWithoutBlinkOrExplosion) {
    Collider2D& enemy = EnemyTrigger();
    // Starting at one life makes the first contact the fatal one, without waiting out two blinks.
    move().life = 1;
    move().OnTriggerEnter(enemy);
    EXPECT_EQ(move().life, 0);
    EXPECT_TRUE(move().deadByHit);
    EXPECT_FALSE(EnemiesOff()) << "no blink";
    EXPECT_TRUE(t().Find("Level/ShipLeft").GetComponent<MotherShip>()->locked);
    EXPECT_TRUE(t().Find("Level/ShipRight").GetComponent<MotherShip>()->locked);
    t().Step(1);
    EXPECT_EQ(Count("Explosion"), 0);
    EXPECT_EQ(marine().GetComponent<Body2D>(), nullptr);
    EXPECT_EQ(t().scene().Find("Controls/JumpButton"), nullptr);
    EXPECT_EQ(t().scene().Find("Controls/Joystick"), nullptr);
    EXPECT_EQ(marine().transform().Find("Main Camera"), nullptr) << "the camera is released";
    EXPECT_FALSE(marine().GetComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(t().engine().prefs().GetInt("score"), 0);
    // A score of 0 could also be read from a missing key, so this shows that the death really
    // stored it.
    EXPECT_TRUE(t().engine().prefs().HasKey("score"));
    // The removed joystick reads as let go: neither the marine nor its arms fail on it afterwards.
    t().StepSeconds(0.5f);
    EXPECT_FALSE(t().log().Contains("Error in")) << t().log().lines.back();
}

TEST_F(MoveTest, FallBelowTheLowPointExplodesOnceAndShowsThePanelAtTwoSeconds) {
    marine().transform().SetPosition({0, -20, 0});
    t().Step(1);
    EXPECT_TRUE(move().deadByHit);
    t().Step(1);
    EXPECT_EQ(Count("Explosion"), 1);
    // 2 s counted from the frame of the fall: the panel comes in the first frame at or past it.
    while (move().time < 2.0f - 1e-6f) {
        EXPECT_FALSE(resultPanel().enabled()) << move().time;
        t().Step(1);
    }
    EXPECT_TRUE(resultPanel().enabled());
    // At most one, because the explosion may have gone by itself in the meantime, but a second
    // must not appear.
    EXPECT_LE(Count("Explosion"), 1);
}

TEST_F(MoveTest, PickupLayerContactPlaysThePickupSound) {
    auto& pickup = *t().Find("Sounds/Pickup").GetComponent<AudioSource>();
    Entity& crate = t().Build(R"({"name": "Crate", "layer": 15, "components": [{"type": "BoxCollider2D"}]})");
    // The contact is made by hand with only the entity filled in, which is enough for the handler
    // to read the layer.
    Collision2D c{.entity = &crate};
    // Counted from here, so that only the sound of this contact matters.
    int before = pickup.playCount();
    move().OnCollisionEnter(c);
    EXPECT_EQ(pickup.playCount(), before + 1);
    crate.SetLayer(10);
    move().OnCollisionEnter(c);
    EXPECT_EQ(pickup.playCount(), before + 1);
}

// The skeleton stops at time scale 0, but the marine does not count as dead.
TEST_F(MoveTest, ShipDestroyedFreezesTheAnimationOnly) {
    move().ShipDestroyed();
    EXPECT_EQ(skeleton().timeScale(), 0.0f);
    EXPECT_FALSE(move().deadByHit);
}

}  // namespace
}  // namespace ms::match::test
