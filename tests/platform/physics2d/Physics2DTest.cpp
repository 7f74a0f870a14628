// The components and the subsystem as scenes and behaviours use them.

#include "platform/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneData.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "tests/platform/physics2d/PhysicsOnly.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

using test::PhysicsOnly;

/// Writes down every contact callback it gets: "CollisionEnter Ground@3" (kind, other entity, frame).
struct ContactLog : Behaviour {
    std::vector<std::string> lines;
    // Runs after the line is stored, so a reaction that destroys the body, the entity or the other
    // side still leaves its callback in the log. Empty unless a test sets it.
    std::function<void(const std::string& kind, Collider2D& other)> react;

    void Add(const std::string& kind, Collider2D& other) {
        // The frame number goes after the '@' so that a test can cut it out again and check that
        // the callbacks came in consecutive steps.
        lines.push_back(kind + " " + other.entity().name + "@" + std::to_string(engine().time().frameCount()));
        if (react) react(kind, other);
    }
    // Counts lines that begin with the prefix: rfind with position 0 can match only at the start.
    // "TriggerEnter" therefore counts enters from any entity, while "TriggerEnter Area" narrows it
    // to names that begin with Area.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Solid contacts are logged at enter and exit alone, so a box that lands and lies still for
    // many steps leaves a single line here, unlike a trigger overlap with its stays.
    void OnCollisionEnter(const Collision2D& c) override { Add("CollisionEnter", *c.collider); }
    void OnCollisionExit(const Collision2D& c) override { Add("CollisionExit", *c.collider); }
    void OnTriggerEnter(Collider2D& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider2D& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider2D& other) override { Add("TriggerExit", other); }
};

// GoogleTest builds a new fixture for each test, so the engine, its scene, the log and the ignored
// layer pairs start afresh and no test depends on another.
struct Physics : ::testing::Test {
    test::EngineHarness game{PhysicsOnly()};
    Physics2D& physics() { return game.engine().Get<Physics2D>(); }
    Entity& Build(const std::string& json) { return game.Build(json); }
};

// A unit box scaled to 40 x 1 with its centre at y = -0.5, so its top face is at y = 0 and it
// reaches from x = -20 to 20. Tests that use it can read a height as the distance above the
// ground.
constexpr const char* kGround = R"({"name": "Ground", "layer": 3, "position": [0, -0.5, 0], "scale": [40, 1, 1],
    "components": [{"type": "BoxCollider2D"}]})";

// --- scene data ----------------------------------------------------------------------------------------------

TEST_F(Physics, ADynamicBoxFallsOntoAScaledStaticGroundAndRestsAtZeroVelocity) {
    Build(R"({"name": "Ground", "position": [0, -0.5, 0], "scale": [6, 1, 1],
              "components": [{"type": "BoxCollider", "size": [1, 1]}]})");
    // One unit wide at x = 2.5, so it covers 2 to 3 and ends exactly at the edge of the ground,
    // which it can only do if the scale reached the collider's shape.
    Entity& box = Build(R"({"name": "Box", "position": [2.5, 3, 0],
        "components": [{"type": "Body2D", "bodyType": "dynamic", "mass": 2, "fixedRotation": true},
                       {"type": "BoxCollider2D", "size": [1, 1], "friction": 0.6}]})");
    // Its left side is at 3.6 - 0.5 = 3.1, just 0.1 clear of the ground's edge at 3. A ground
    // built too wide would catch it.
    Entity& past = Build(R"({"name": "Past", "position": [3.6, 3, 0],
        "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.5}]})");
    // 150 steps of 0.02 s are 3 s, in which a free body falls about 44 units, far beyond the -10
    // asked of the one that misses.
    game.Step(150);
    Body2D& body = *box.GetComponent<Body2D>();
    // Compared without a tolerance: a body at rest must report a true zero, and the dump below
    // expects the same zeros as text.
    EXPECT_EQ(body.velocity(), (Vec2{0, 0}));
    // A polygon rests a Box2D skin above the ground: 0.5 + 0.0167.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    // Also exact: landing must not push the box sideways at all.
    EXPECT_EQ(box.transform().position().x, 2.5f);
    EXPECT_LT(past.transform().position().y, -10.0f) << "the ground is 6 wide: x = 3.6 is past its edge";
    Rect ground = game.Find("Ground").GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(ground.width, 6.0f, 1e-5f);

    std::string dump = DumpEntity(box);
    EXPECT_NE(dump.find(R"("type":"Body2D")"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("bodyType":"dynamic")"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("velocity":[0.0,0.0])"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("type":"BoxCollider2D")"), std::string::npos) << dump;
    // 0.6 has no exact float, so the dump has to write the short form and not the digits that
    // appear when the float is widened to a double.
    EXPECT_NE(dump.find(R"("friction":0.6)"), std::string::npos) << dump;
}

TEST_F(Physics, SceneGravityIsReadOnEveryLoad) {
    game.LoadSceneJson(R"({"settings": {"gravity": [0, -20]}, "entities": []})", "Heavy");
    EXPECT_EQ(physics().gravity(), (Vec2{0, -20}));
    // The second scene names no gravity. It must bring the default back and not inherit the -20 of
    // the scene before it.
    game.LoadSceneJson(R"({"entities": []})", "Plain");
    EXPECT_EQ(physics().gravity(), Physics2D::kDefaultGravity);
}

TEST_F(Physics, BadValuesAreReportedAndTheOldOnesKept) {
    // Five bad values in one entity, each refused by itself: the components are still created, and
    // each bad field stays at its default, such as mass 1 or the polygon's four points.
    Entity& e = Build(R"({"name": "Odd", "components": [
        {"type": "Body2D", "bodyType": "floaty", "mass": -1, "linearDrag": -3},
        {"type": "BoxCollider2D", "size": [0, 1]},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]}]})");
    // The collider's own size is valid here. It is the entity's zero y scale that leaves no usable
    // shape, so this fault shows up when the shape is made and not when the field is read.
    Build(R"({"name": "Flat", "scale": [1, 0, 1], "components": [{"type": "BoxCollider2D"}]})");
    const Body2D& body = *e.GetComponent<Body2D>();
    EXPECT_EQ(body.bodyType(), BodyType::Dynamic);
    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(body.linearDrag(), 0.0f);
    EXPECT_EQ(e.GetComponent<BoxCollider2D>()->size(), (Vec2{1, 1}));
    EXPECT_EQ(e.GetComponent<PolygonCollider2D>()->points().size(), 4u);
    // Three messages for the body, one for each collider on Odd and one for Flat make six, the
    // count checked after the steps. A further message from any step would raise it.
    for (const char* expected : {"Body2D on \"Odd\": bodyType: expected", "Body2D on \"Odd\": mass: must be above 0",
                                 "Body2D on \"Odd\": linearDrag:", "BoxCollider2D on \"Odd\": size:",
                                 "PolygonCollider2D on \"Odd\": points: polygon needs 3 to 8 points",
                                 "BoxCollider2D on \"Flat\": shape: unusable at the entity's scale"}) {
        EXPECT_TRUE(game.log().Contains(expected)) << expected;
    }
    game.Step(3);
    EXPECT_EQ(game.log().lines.size(), 6u) << "reported once, not every step";
}

// --- bodies and transforms -------------------------------------------------------------------------------

TEST_F(Physics, AContinuousForceActsOverOneStep) {
    // Pushes from FixedUpdate for a set number of steps. The count is tested before it is lowered,
    // so steps = 1 gives exactly one push, and the default of 0 gives none.
    struct Push : Behaviour {
        Vec2 force;
        int steps = 0;
        void FixedUpdate() override {
            if (steps-- > 0) GetComponent<Body2D>()->AddForce(force);
        }
    };
    Entity& e = Build(R"({"name": "Sled", "components": [{"type": "Body2D", "mass": 2.5, "gravityScale": 0},
                                                         {"type": "BoxCollider2D", "size": [3, 3]}]})");
    Push& push = e.AddComponent<Push>();
    push.force = {45, 1010};
    push.steps = 1;
    game.Step(1);
    Body2D& body = *e.GetComponent<Body2D>();
    // The force acts for one step of 0.02 s on the mass in the scene data: 45 / 2.5 * 0.02 = 0.36.
    // The 3 x 3 collider must not change that mass.
    EXPECT_FLOAT_EQ(body.velocity().x, 45.0f / 2.5f * 0.02f);
    EXPECT_FLOAT_EQ(body.velocity().y, 1010.0f / 2.5f * 0.02f);
    game.Step(2);
    EXPECT_FLOAT_EQ(body.velocity().x, 45.0f / 2.5f * 0.02f) << "one step only";
    // Read back with no step in between: -5 / 2.5 takes 2 off the speed at once, from 0.36 to
    // -1.64.
    body.AddForce({-5, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body.velocity().x, 45.0f / 2.5f * 0.02f - 2.0f) << "an impulse acts at once";
}

TEST_F(Physics, WalkingOnFlatGroundReadsExactlyZeroVerticalVelocity) {
    // Keeps the body at about 5 units/s by pushing whenever it is not faster than that, and counts
    // the steps that began with any vertical speed. The first 30 steps are left out because the
    // walker is still landing.
    struct Walk : Behaviour {
        int nonZero = 0, steps = 0;
        void FixedUpdate() override {
            Body2D& body = *GetComponent<Body2D>();
            if (++steps > 30 && body.velocity().y != 0.0f) ++nonZero;
            if (steps > 30 && body.velocity().x <= 5.0f) body.AddForce({45, 0});
        }
    };
    // 400 wide, so the walker stays far from the edge: 200 steps are 4 s, about 20 units at its
    // speed.
    Build(R"({"name": "Ground", "position": [0, -0.5, 0], "scale": [400, 1, 1],
              "components": [{"type": "BoxCollider2D", "friction": 0.2}]})");
    // Its lower side starts at 0.45 - 0.4 = 0.05 above the ground, so it has a short drop to
    // settle before the counting begins.
    Entity& e = Build(R"({"name": "Walker", "position": [0, 0.45, 0], "components": [
        {"type": "Body2D", "fixedRotation": true}, {"type": "BoxCollider2D", "size": [0.8, 0.8], "friction": 0.2}]})");
    Walk& walk = e.AddComponent<Walk>();
    game.Step(200);
    EXPECT_EQ(walk.nonZero, 0);
    EXPECT_GT(e.GetComponent<Body2D>()->velocity().x, 4.0f);
}

TEST_F(Physics, TransformAndBodyStayInStepBothWays) {
    Build(kGround);
    Entity& box = Build(R"({"name": "Box", "position": [0, 2, 0], "components": [
        {"type": "Body2D"}, {"type": "BoxCollider2D"}]})");
    Body2D& body = *box.GetComponent<Body2D>();
    game.Step(5);
    EXPECT_LT(box.transform().position().y, 2.0f) << "the step moves the transform";
    // Exact equality: after a step the transform holds the body's own position, not a value worked
    // out again from it.
    EXPECT_EQ(box.transform().position().xy(), body.position());

    // Written between steps, so the coming step has to carry it to the body before it simulates,
    // or the body's old place would overwrite it.
    box.transform().SetPosition({5, 8, 1.5f});
    game.Step(1);
    EXPECT_NEAR(body.position().x, 5.0f, 1e-6f) << "moving the transform teleports the body";
    // Gravity still acts in that step. Even with the speed of six steps of fall, 6 * 9.81 * 0.02 =
    // 1.2 units/s, it costs only about 0.02 units, so 7.5 leaves ample room.
    EXPECT_GT(body.position().y, 7.5f);
    EXPECT_EQ(box.transform().position().z, 1.5f) << "z is the scene's, not the physics'";

    box.transform().SetLocalEulerAngles({0, 0, 30});
    game.Step(1);
    EXPECT_NEAR(body.rotation(), 30.0f, 1e-3f) << "turning the transform turns the body";
}

// An enemy faces left with a turn of 180 degrees about y while its body falls: the physics writes its
// position back and must keep the turn, and the collider's offset follows the mirror.
TEST_F(Physics, AFlippedBodyKeepsItsFlipAndMirrorsItsColliders) {
    Entity& enemy = Build(R"({"name": "Enemy", "position": [0, 5, 0], "rotation": [0, -180, 0],
        "components": [{"type": "Body2D", "fixedRotation": true},
                       {"type": "BoxCollider2D", "size": [1, 1], "offset": [2, 0]}]})");
    game.Step(10);
    // Exact, with the sign: -180 must not come back as 180 or as an equal turn spread over the
    // other axes. Code that turned the angles into a rotation and back could do just that.
    EXPECT_EQ(enemy.transform().localEulerAngles(), (Vec3{0, -180, 0}));
    EXPECT_LT(enemy.transform().position().y, 5.0f);
    Rect bounds = enemy.GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(bounds.Center().x, -2.0f, 1e-5f) << "the offset to the right points left when flipped";
    // Turned back between steps, so the collider's shape has to be mirrored again: its centre goes
    // from -2 to +2 in the next step.
    enemy.transform().SetLocalEulerAngles({0, 0, 0});
    game.Step(1);
    EXPECT_NEAR(enemy.GetComponent<Collider2D>()->bounds().Center().x, 2.0f, 1e-5f);
}

// Balls roll down a slope, one of them flipped about y: the turn written back to each transform must be
// the body's turn as seen in the world.
TEST_F(Physics, ARollingBodyWritesItsTurnToTheTransform) {
    Build(R"({"name": "Slope", "rotation": [0, 0, -20], "scale": [40, 1, 1],
              "components": [{"type": "BoxCollider2D"}]})");
    // Both balls start at a similar height over the slope. A ball of radius 0.5 touches it with
    // its centre at 1 / cos 20 = 1.06 at x = 0, and 6 * tan 20 = 2.18 higher at x = -6, so each
    // drops about 0.45 before it rolls.
    for (const char* ballJson : {R"({"name": "Ball", "position": [0, 1.5, 0], "components": [
                                     {"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.5}]})",
                                 R"({"name": "Flipped", "position": [-6, 3.7, 0], "rotation": [0, 180, 0],
                                     "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.5}]})"}) {
        Build(ballJson);
    }
    game.Step(60);
    for (const char* name : {"Ball", "Flipped"}) {
        Entity& ball = game.Find(name);
        Body2D& body = *ball.GetComponent<Body2D>();
        EXPECT_LT(body.rotation(), -30.0f) << name << ": rolling right turns clockwise";
        // The angle is taken from the transform as seen in the world. For the flipped ball a turn
        // about its own z looks reversed from the front, so comparing its local z angle with the
        // body's would fail.
        float seen = physics2d_detail::PoseOf(ball.transform()).angle;
        // The two angles may differ by whole turns and still be the same pose: remainder folds the
        // difference into -180 to 180, so -400 against -40 gives 0.
        EXPECT_NEAR(std::remainder(seen - body.rotation(), 360.0f), 0.0f, 1e-2f) << name;
        // The turn about y is the scene's. Writing the roll back must leave it exactly as it was
        // loaded.
        EXPECT_EQ(ball.transform().localEulerAngles().y, std::string(name) == "Flipped" ? 180.0f : 0.0f);
    }
}

TEST_F(Physics, DestroyingTheBodyLeavesTheEntityWithStaticColliders) {
    Build(kGround);
    Entity& crate = Build(R"({"name": "Crate", "position": [0, 0.6, 0], "components": [
        {"type": "Body2D"}, {"type": "BoxCollider2D"}]})");
    game.Step(40);
    // Taken once the crate has settled from its 0.1 drop. The later check is exact, so it must not
    // still be moving here.
    Vec3 rest = crate.transform().position();
    crate.GetComponent<Body2D>()->Destroy();
    // The checks come after a step, by which the body must be gone from the entity and the
    // collider must have moved over to being static.
    game.Step(1);
    EXPECT_EQ(crate.GetComponent<Body2D>(), nullptr);
    EXPECT_EQ(crate.GetComponent<Collider2D>()->attachedBody(), nullptr);
    Entity& falling = Build(R"({"name": "Falling", "position": [0, 4, 0], "components": [
        {"type": "Body2D"}, {"type": "BoxCollider2D"}]})");
    game.Step(60);
    // The second box lands on the crate with full force. A static collider does not give way, so
    // not even a rounding difference is allowed.
    EXPECT_EQ(crate.transform().position(), rest);
    EXPECT_NEAR(falling.transform().position().y, rest.y + 1.0f, 0.03f) << "it lands on the crate's collider";
}

TEST_F(Physics, ABodyAddedAfterItsCollidersTakesThemAlong) {
    // The body comes last in the list, so both colliders exist before there is a body to join and
    // have to be taken over from the static world.
    Entity& e = Build(R"({"name": "Late", "position": [0, 3, 0], "components": [
        {"type": "BoxCollider2D"}, {"type": "CircleCollider2D", "offset": [0, 1]}, {"type": "Body2D"}]})");
    game.Step(10);
    // Ten steps from rest add up to 9.81 * 0.02 * 0.02 * 55 = 0.216 units of fall, which gives y =
    // 2.784. The limit of 2.8 thus leaves little slack.
    EXPECT_LT(e.transform().position().y, 2.8f);
    for (Collider2D* c : e.GetComponents<Collider2D>()) EXPECT_EQ(c->attachedBody(), e.GetComponent<Body2D>());
}

TEST_F(Physics, KinematicBodiesFollowTheirVelocityStaticOnesStay) {
    Entity& lift = Build(R"({"name": "Lift", "components": [
        {"type": "Body2D", "bodyType": "kinematic", "velocity": [1, 2]}, {"type": "BoxCollider2D"}]})");
    // Has the same velocity in its data as the lift, so the comparison shows that the body type
    // decides, not a missing value.
    Entity& rock = Build(R"({"name": "Rock", "position": [5, 0, 0], "components": [
        {"type": "Body2D", "bodyType": "static", "velocity": [1, 2]}, {"type": "BoxCollider2D"}]})");
    game.Step(50);
    // 50 steps are 1 s, so the lift ends at its velocity, (1, 2). Gravity would have pulled y well
    // away from 2.
    EXPECT_NEAR(lift.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(lift.transform().position().y, 2.0f, 1e-4f);
    EXPECT_EQ(rock.transform().position(), (Vec3{5, 0, 0}));
}

// --- callbacks -------------------------------------------------------------------------------------------

TEST_F(Physics, SolidContactsReachBothEntitiesWithTheOtherSide) {
    Entity& ground = Build(kGround);
    Entity& box = Build(R"({"name": "Box", "position": [0, 1, 0], "components": [
        {"type": "Body2D"}, {"type": "BoxCollider2D"}]})");
    ContactLog& groundLog = ground.AddComponent<ContactLog>();
    ContactLog& boxLog = box.AddComponent<ContactLog>();
    // Filled with a copy made inside the callback, so it can be checked after the steps. The
    // pointers in it stay good because the ground and the box both live to the end of the test.
    Collision2D seen;
    struct Keep : Behaviour {
        Collision2D* out = nullptr;
        void OnCollisionEnter(const Collision2D& c) override { *out = c; }
    };
    box.AddComponent<Keep>().out = &seen;
    game.Step(40);
    ASSERT_EQ(boxLog.Count("CollisionEnter Ground"), 1);
    ASSERT_EQ(groundLog.Count("CollisionEnter Box"), 1);
    // One line in total: the box must not bounce into an exit and a second enter while it comes to
    // rest.
    EXPECT_EQ(boxLog.lines.size(), 1u);
    EXPECT_EQ(seen.entity, &ground);
    EXPECT_EQ(seen.collider, ground.GetComponent<Collider2D>());
    EXPECT_EQ(seen.ownCollider, box.GetComponent<Collider2D>());
    EXPECT_NEAR(seen.normal.y, -1.0f, 1e-4f) << "from the receiver towards the other";
    // The box falls 0.5 units and arrives at about sqrt(2 * 9.81 * 0.5) = 3.1 units/s. Seen from
    // it the ground moves up, so the value is positive.
    EXPECT_GT(seen.relativeVelocity.y, 2.0f) << "the ground, relative to the falling box, came up";

    box.GetComponent<Body2D>()->SetVelocity({0, 10});
    game.Step(5);
    EXPECT_EQ(boxLog.Count("CollisionExit Ground"), 1);
    EXPECT_EQ(groundLog.Count("CollisionExit Box"), 1);
}

// A marine walks through an enemy's trigger area (a child entity on layer 13). Both sides hear the enter
// once and a stay in every later step; the enemy's behaviour on the body's entity hears them too.
TEST_F(Physics, TriggerEntersOnceAndStaysEveryStepOnBothSides) {
    // The marine passes through the top of the area, above the enemy's small solid box.
    Entity& enemy = Build(R"({"name": "Enemy", "components": [
            {"type": "Body2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.2, 0.2]}],
        "children": [{"name": "Area", "layer": 13, "components": [
            {"type": "BoxCollider2D", "size": [3, 1], "isTrigger": true}]}]})");
    // Its lower side is at 0.4 - 0.25 = 0.15 and the enemy's solid box ends at 0.1, so the two
    // never touch and the only contact is with the area. At 4 units/s it is at x = 4 after 100
    // steps, well past the area's end at 1.5.
    Entity& marine = Build(R"({"name": "Marine", "position": [-4, 0.4, 0], "components": [
        {"type": "Body2D", "gravityScale": 0, "velocity": [4, 0]}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");
    ContactLog& marineLog = marine.AddComponent<ContactLog>();
    ContactLog& areaLog = game.Find("Enemy/Area").AddComponent<ContactLog>();
    ContactLog& enemyLog = enemy.AddComponent<ContactLog>();
    // A second log on the same entity, switched off before the first step, so the enabled one
    // beside it shows that callbacks did arrive there.
    ContactLog& disabled = marine.AddComponent<ContactLog>();
    disabled.SetEnabled(false);

    game.Step(100);
    for (ContactLog* log : {&marineLog, &areaLog, &enemyLog}) {
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        // 3.5 units (area plus marine) at 4 units/s: 43-44 steps inside, the first one is the enter.
        EXPECT_GE(log->Count("TriggerStay"), 42);
        EXPECT_LE(log->Count("TriggerStay"), 44);
    }
    EXPECT_EQ(marineLog.Count("TriggerEnter Area"), 1) << "the marine meets the area, not the enemy";
    EXPECT_EQ(areaLog.Count("TriggerEnter Marine"), 1);
    EXPECT_TRUE(disabled.lines.empty()) << "a disabled behaviour gets nothing";
    // Between enter and exit, exactly one stay per step.
    std::vector<long long> frames;
    // Reads the frame number behind the '@'. The enter, the stays and the exit are in one list, so
    // a gap of one shows that no step was left out and none brought two callbacks.
    for (const std::string& l : areaLog.lines) frames.push_back(std::stoll(l.substr(l.find('@') + 1)));
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << areaLog.lines[i];
}

TEST_F(Physics, AnExceptionInACallbackIsLoggedAndTheOtherSideStillHears) {
    struct Throws : Behaviour {
        // Thrown on the pickup's side of the contact. The same contact must still reach the
        // marine, and the log line must name the callback, the entity and the kind of error.
        void OnTriggerEnter(Collider2D&) override { throw MissingReference("shoot was never set"); }
    };
    Entity& pickup = Build(R"({"name": "Pickup", "layer": 15, "components": [
        {"type": "CircleCollider2D", "isTrigger": true}]})");
    // Falls freely through the trigger: 40 steps are 0.8 s or about 3 units, enough to come from y
    // = 2 into the circle at the origin.
    Entity& marine = Build(R"({"name": "Marine", "position": [0, 2, 0], "components": [
        {"type": "Body2D"}, {"type": "BoxCollider2D"}]})");
    pickup.AddComponent<Throws>();
    ContactLog& log = marine.AddComponent<ContactLog>();
    game.Step(40);
    EXPECT_EQ(log.Count("TriggerEnter Pickup"), 1);
    EXPECT_TRUE(game.log().Contains("OnTriggerEnter on \"Pickup\": MissingReference: shoot was never set"))
        << (game.log().lines.empty() ? "" : game.log().lines[0]);
}

// A box lands across two grounds in one step; its own first contact callback destroys its body.
TEST_F(Physics, DestroyingABodyInItsOwnContactCallbackEndsItsCallbacks) {
    // The two grounds meet at x = 0 and the box covers -0.75 to 0.75, level and 0.05 above them,
    // so it reaches both in the same step and has two contacts waiting when its first callback
    // runs.
    Build(
        R"({"name": "Left", "position": [-1, -0.5, 0], "scale": [2, 1, 1], "components": [{"type": "BoxCollider2D"}]})");
    Build(
        R"({"name": "Right", "position": [1, -0.5, 0], "scale": [2, 1, 1], "components": [{"type": "BoxCollider2D"}]})");
    Entity& box = Build(R"({"name": "Box", "position": [0, 0.55, 0], "components": [
        {"type": "Body2D"}, {"type": "BoxCollider2D", "size": [1.5, 1]}]})");
    ContactLog& log = box.AddComponent<ContactLog>();
    // The second contact of the step is already known when the body goes. If it were still
    // delivered to the box, the log would have a second line.
    log.react = [&](const std::string&, Collider2D&) { box.GetComponent<Body2D>()->Destroy(); };
    ContactLog& left = game.Find("Left").AddComponent<ContactLog>();
    ContactLog& right = game.Find("Right").AddComponent<ContactLog>();
    game.Step(30);
    EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();
    // Checked as a sum, because which ground's contact comes first is not part of the rule.
    EXPECT_EQ(left.Count("CollisionEnter Box") + right.Count("CollisionEnter Box"), 2) << "the grounds still hear";
    EXPECT_EQ(box.GetComponent<Body2D>(), nullptr);
}

// A bullet kill: the enemy's handler destroys the enemy, the bullet's handler destroys the bullet; both
// handlers of the same contact run.
TEST_F(Physics, DestroyingEntitiesInsideCallbacksIsSafe) {
    Entity& enemy = Build(R"({"name": "Enemy", "tag": "Enemy", "components": [
        {"type": "Body2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]})");
    // At y = -0.2 and 0.2 both bullets face the enemy's unit box and have the same 2.4 units to
    // go. At 0.4 units a step they arrive in the same step.
    for (float y : {-0.2f, 0.2f}) {
        Entity& bullet = Build(R"({"name": "Bullet", "tag": "Bullet", "position": [-3, 0, 0], "components": [
            {"type": "Body2D", "gravityScale": 0, "velocity": [20, 0]}, {"type": "CircleCollider2D", "radius": 0.1}]})");
        // Moved apart before any step, as both are built in the same place and would otherwise
        // overlap each other.
        bullet.transform().SetPosition({-3, y, 0});
        // The capture refers to the entity itself and not to the loop's local name, so it still
        // holds when the callback runs long after the loop.
        bullet.AddComponent<ContactLog>().react = [&bullet](const std::string& kind, Collider2D& other) {
            if (kind == "CollisionEnter" && other.entity().CompareTag("Enemy")) bullet.Destroy();
        };
    }
    int enemyHeard = 0;
    enemy.AddComponent<ContactLog>().react = [&](const std::string&, Collider2D&) {
        // Counts any kind of callback, so the expected 1 also rules out an exit arriving after the
        // enemy was destroyed.
        ++enemyHeard;
        enemy.Destroy();
    };
    game.Step(20);
    EXPECT_EQ(enemyHeard, 1) << "two bullets in one step: the enemy hears the first only";
    EXPECT_EQ(game.scene().Find("Enemy"), nullptr);
    EXPECT_EQ(game.scene().Find("Bullet"), nullptr) << "both bullets heard the enemy and went";
}

TEST_F(Physics, DisablingAColliderEndsItsContactsWithExitsAndDestroyingOneRemovesIt) {
    Entity& area = Build(R"({"name": "Area", "components": [
        {"type": "BoxCollider2D", "size": [4, 4], "isTrigger": true}]})");
    Entity& two = Build(R"({"name": "Two", "components": [{"type": "Body2D", "gravityScale": 0},
        {"type": "BoxCollider2D", "offset": [-1, 0], "size": [0.5, 0.5]},
        {"type": "BoxCollider2D", "offset": [1, 0], "size": [0.5, 0.5]}]})");
    ContactLog& log = area.AddComponent<ContactLog>();
    game.Step(3);
    EXPECT_EQ(log.Count("TriggerEnter Two"), 2) << "one per collider";
    // The later checks need the order of the scene data: index 0 is the collider at x = -1 and
    // index 1 the one at x = 1.
    std::vector<BoxCollider2D*> colliders = two.GetComponents<BoxCollider2D>();
    colliders[0]->SetEnabled(false);
    game.Step(1);
    EXPECT_EQ(log.Count("TriggerExit Two"), 1);
    // The area still covers this point, but it is a trigger and queries pass over it, so an empty
    // answer means that the disabled box is gone.
    EXPECT_FALSE(physics().OverlapPoint({-1, 0})) << "a disabled collider is out of queries";
    colliders[1]->Destroy();
    game.Step(2);
    EXPECT_FALSE(physics().OverlapPoint({1, 0}));
    // Taken after the destroyed collider's overlap has ended. The area must then stay silent,
    // although the body without colliders is still inside it.
    int stays = log.Count("TriggerStay");
    game.Step(3);
    EXPECT_EQ(log.Count("TriggerStay"), stays) << "nothing is left inside";
    colliders[0]->SetEnabled(true);
    game.Step(1);
    EXPECT_EQ(physics().OverlapPoint({-1, 0}), colliders[0]);
}

// --- layers ----------------------------------------------------------------------------------------------

TEST_F(Physics, SwitchingALayerPairOffDropsAResterAndOnCatchesIt) {
    Build(R"({"name": "Platform", "layer": 10, "position": [0, -0.1, 0], "scale": [10, 0.2, 1],
              "components": [{"type": "BoxCollider2D"}]})");
    Entity& marine = Build(R"({"name": "Marine", "layer": 9, "position": [0, 0.6, 0], "components": [
        {"type": "Body2D", "fixedRotation": true}, {"type": "BoxCollider2D", "size": [0.6, 1]}]})");
    Body2D& body = *marine.GetComponent<Body2D>();
    game.Step(50);
    float rest = marine.transform().position().y;
    ASSERT_EQ(body.velocity().y, 0.0f);

    // Box2D lets a resting body sleep, and a sleeping body would stay in the air. Switching the
    // pair off must also wake whatever rests on it.
    physics().IgnoreLayerCollision(9, 10);
    // Asked in the opposite order on purpose: a pair has no direction.
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(10, 9));
    game.Step(3);
    EXPECT_LT(body.velocity().y, 0.0f) << "falls in the next steps";
    // Three steps sink it by only about 0.02 units, so the platform can still push it back on top
    // when the pair is on again.
    physics().IgnoreLayerCollision(9, 10, false);
    game.Step(50);
    EXPECT_NEAR(marine.transform().position().y, rest, 0.01f) << "lands again";
    EXPECT_EQ(body.velocity().y, 0.0f);

    physics().IgnoreLayerCollision(9, 10);
    // 0.6 s of fall is about 1.8 units, which takes the centre from 0.5 to about -1.3.
    game.Step(30);
    EXPECT_LT(marine.transform().position().y, -1.0f) << "falls through";

    game.LoadSceneJson(R"({"entities": []})");
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(9, 10)) << "a new scene starts with every pair on";
}

TEST_F(Physics, AOneWayDeckCatchesWhatComesDownAndLetsThroughWhatRisesOrWasDroppedThrough) {
    // A thin deck, and a box as tall as the match's marine standing on it, for each kind of deck.
    struct Row {
        bool oneWay;
        // The result expected after the drop: true when the marine goes on to the floor, false
        // when the deck lifts it back.
        bool dropClears;
    };
    for (const Row row : {Row{false, false}, Row{true, true}}) {
        SCOPED_TRACE(row.oneWay ? "one-way" : "solid");
        // Clears the entities of the row before and puts the layer pairs back, so both kinds of
        // deck start alike.
        game.LoadSceneJson(R"({"entities": []})");
        Entity& deck = Build(R"({"name": "Deck", "layer": 10, "position": [0, -0.05, 0], "scale": [10, 0.1, 1],
                  "components": [{"type": "BoxCollider2D"}]})");
        deck.GetComponent<Collider2D>()->SetOneWay(row.oneWay);
        Build(R"({"name": "Floor", "layer": 11, "position": [0, -5.5, 0], "scale": [40, 1, 1],
                  "components": [{"type": "BoxCollider2D"}]})");
        // The offset is half the height, so the entity's position is at the marine's feet: y = 0
        // means standing on the deck and y = -5 standing on the floor.
        Entity& marine = Build(R"({"name": "Marine", "layer": 9, "position": [0, 3, 0], "components": [
            {"type": "Body2D", "fixedRotation": true, "gravityScale": 1.5},
            {"type": "BoxCollider2D", "size": [0.6, 1.5], "offset": [0, 0.75]}]})");
        Body2D& body = *marine.GetComponent<Body2D>();
        game.Step(100);
        EXPECT_NEAR(marine.transform().position().y, 0.0f, 0.03f) << "caught coming down";
        ASSERT_EQ(body.velocity().y, 0.0f);

        // Dropped through: the pair is off for 0.2 s, long enough to sink about 0.3, not to pass the box.
        physics().IgnoreLayerCollision(9, 10);
        // Ten steps at 1.5 times gravity sink the feet to about -0.32, below the deck's underside
        // at -0.1, while the 1.5 tall box still reaches through it. The pair comes back on in the
        // middle of this overlap, which is where the two kinds of deck differ.
        game.Step(10);
        physics().IgnoreLayerCollision(9, 10, false);
        game.Step(100);
        const float y = marine.transform().position().y;
        if (row.dropClears)
            EXPECT_NEAR(y, -5.0f, 0.03f) << "fell on to the floor";
        else
            EXPECT_NEAR(y, 0.0f, 0.03f) << "a solid deck pushes it back up on top";
        if (!row.oneWay) continue;

        // From the floor, thrown up through the deck: it lands on top.
        marine.transform().SetPosition({0, -5, 0});
        body.SetVelocity({0.0f, 13.5f});  // about 1 unit over the deck at the top
        game.Step(150);
        EXPECT_NEAR(marine.transform().position().y, 0.0f, 0.03f) << "rose through and landed on it";
    }
}

TEST_F(Physics, AnEntityThatChangesLayerCollidesAsItsNewLayer) {
    Build(R"({"name": "Platform", "layer": 10, "position": [0, -0.5, 0], "scale": [10, 1, 1],
              "components": [{"type": "BoxCollider2D"}]})");
    physics().IgnoreLayerCollision(9, 10);
    Entity& ghost = Build(R"({"name": "Ghost", "layer": 9, "position": [0, 1, 0], "components": [
        {"type": "Body2D"}, {"type": "BoxCollider2D"}]})");
    // Five steps bring it down by only 0.06 of the 0.5 units to the platform, so the layer changes
    // in the air, after the collider was made with the old one.
    game.Step(5);
    ghost.SetLayer(0);
    game.Step(60);
    EXPECT_NEAR(ghost.transform().position().y, 0.5f, 0.02f);
}

// --- queries ---------------------------------------------------------------------------------------------

TEST_F(Physics, QueriesReturnTheColliderAndEntityAndSkipTriggersAndLayerTwo) {
    Build(R"({"name": "Sensor", "position": [1, 0, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true}]})");
    Build(R"({"name": "Hidden", "layer": 2, "position": [2, 0, 0], "components": [{"type": "BoxCollider2D"}]})");
    Entity& wall = Build(R"({"name": "Wall", "position": [4, 0, 0], "scale": [2, 4, 1],
                             "components": [{"type": "BoxCollider2D"}]})");
    game.Step(1);
    std::optional<RaycastHit2D> hit = physics().Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity, &wall);
    EXPECT_EQ(hit->collider, wall.GetComponent<Collider2D>());
    // The wall is 2 wide around x = 4, so its near face is at 3. The nearer sensor and the box on
    // layer 2 must both have been passed over.
    EXPECT_FLOAT_EQ(hit->distance, 3.0f);
    EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 2.9f)) << "misses past its length";
    // Asking for all layers brings back the one on layer 2 but not the sensor, although that is
    // nearer: triggers are left out whatever the mask.
    EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}, 10, kAllLayers)->entity->name, "Hidden");

    std::optional<RaycastHit2D> cast = physics().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->entity, &wall);
    // The distance is how far the box travels, not where it touches: its front starts at 0.5, so 3
    // - 0.5 = 2.5.
    EXPECT_NEAR(cast->distance, 2.5f, 1e-3f);
    EXPECT_FALSE(physics().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 2.4f));
    // This point is inside the wall only at its scaled height of 4. An unscaled box would end at y
    // = 0.5.
    EXPECT_EQ(physics().OverlapPoint({4.5f, 1.5f}), wall.GetComponent<Collider2D>());
    EXPECT_EQ(physics().OverlapPoint({1, 0}), nullptr);
    // Covers x from 1.5 to 3.5 and so meets the box on layer 2 and the wall. The sensor ends at
    // 1.5 and is a trigger, so it is not counted.
    EXPECT_EQ(physics().OverlapBoxAll({2.5f, 0}, {2, 1}, 0, kAllLayers).size(), 2u);
}

// The platformer's grounded test: a box of its collider's bounds cast 1 unit down from their centre.
TEST_F(Physics, AGroundedBoxCastFromTheCollidersBoundsSkipsItsOwnBody) {
    Build(kGround);
    Entity& player = Build(R"({"name": "Player", "position": [0, 3, 0], "components": [
        {"type": "Body2D", "fixedRotation": true}, {"type": "BoxCollider2D", "size": [0.8, 1.6]}]})");
    // The cast starts at the centre of the player's own collider, so without the body passed last
    // it would meet itself at once and report ground in mid-air. The bounds are read again at each
    // call because the player moves.
    auto grounded = [&] {
        Rect b = player.GetComponent<Collider2D>()->bounds();
        return physics()
            .BoxCast(b.Center(), {b.width, b.height}, 0, {0, -1}, 1, kAllLayers, player.GetComponent<Body2D>())
            .has_value();
    };
    game.Step(1);
    EXPECT_FALSE(grounded()) << "2.2 units up";
    game.Step(60);
    EXPECT_TRUE(grounded()) << "standing on the ground, a skin above it";
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

TEST(PhysicsSceneSettings, IgnoredLayerPairsAndSweepsComeFromTheSceneAndEndWithIt) {
    test::EngineHarness t{PhysicsOnly()};
    // Layers may be given by name or by number as text, such as "7". The two entries that are not
    // pairs are reported and skipped, and the good ones beside them still count.
    t.LoadSceneJson(R"({"layers": {"14": "Bullet", "10": "Ground"},
        "settings": {"ignoreLayerCollisions": [["Bullet", "Ground"], ["Bullet", "7"], ["Bullet"], ["Bullet", "Nope"]],
                     "continuousCollision": false},
        "entities": []})",
                    "Range");
    Physics2D& physics = t.engine().Get<Physics2D>();
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(14, 10));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(10, 14));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(14, 7));
    // The entry with a single name must not be taken as the layer paired with itself.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(14, 14));
    EXPECT_TRUE(t.log().Contains("ignoreLayerCollisions: [Bullet] is not a pair of layers"));
    EXPECT_TRUE(t.log().Contains("ignoreLayerCollisions: [Bullet, Nope] is not a pair of layers"));
    EXPECT_FALSE(physics.world().continuousCollision());
    t.LoadSceneJson(R"({"entities": []})", "Plain");
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(14, 10)) << "the next scene starts with every pair on";
    EXPECT_TRUE(physics.world().continuousCollision());
}

TEST(PhysicsSceneSettings, SubstepsLiftBox2DsSpeedLimitForTheirSceneOnly) {
    // Box2D moves a body at most 2 units a step: 100 units/s at 0.02 s, however long it falls.
    test::EngineHarness t{PhysicsOnly()};
    Physics2D& physics = t.engine().Get<Physics2D>();
    // Loads a scene with these settings, lets the rock fall for 100 steps or 2 s and returns its
    // vertical speed. The engine is shared between the calls, so a setting left over from one
    // scene would show in the next.
    auto fallSpeedAfterTwoSeconds = [&](const std::string& settings, const std::string& name) {
        t.LoadSceneJson(R"({"settings": )" + settings + R"(, "entities": [{"name": "Rock", "components": [
            {"type": "Body2D", "gravityScale": 20}, {"type": "BoxCollider2D", "size": [5, 11]}]}]})",
                        name);
        t.Step(100);
        return t.Find("Rock").GetComponent<Body2D>()->velocity().y;
    };
    EXPECT_NEAR(fallSpeedAfterTwoSeconds("{}", "Plain"), -100.0f, 0.01f);
    EXPECT_EQ(physics.world().substeps(), 1);
    // 20 x 9.81 units/s^2 for 2 s is 392.4 units/s, within the 400 units/s of four sub-steps.
    EXPECT_NEAR(fallSpeedAfterTwoSeconds(R"({"substeps": 4})", "Deep"), -392.4f, 0.5f);
    EXPECT_EQ(physics.world().substeps(), 4);
    // Must come after the scene with four sub-steps: the refused 0 falls back to 1 and not to the
    // 4 of the scene before, so the limit of 100 is there again.
    EXPECT_NEAR(fallSpeedAfterTwoSeconds(R"({"substeps": 0})", "Odd"), -100.0f, 0.01f) << "ended with its scene";
    EXPECT_TRUE(t.log().Contains("Scene settings: substeps: 0 is not from 1 to 16; keeps 1"));
}

}  // namespace
}  // namespace ms
