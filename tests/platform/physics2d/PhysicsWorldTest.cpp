// The Box2D bridge on its own: the rules the components and the game build on.

#include "platform/physics2d/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace ms {
namespace {

// Builds small scenes in a PhysicsWorld, steps them and checks the velocities, contact events and
// query results that come out. Time moves by Step(kDt) followed by DispatchEvents, which hands
// contact events to a callback; StepAndCollect and Steps wrap that pair, and the tests that
// destroy things inside a callback spell it out. Queries, bounds and impulses are also checked
// straight after an edit, with no step in between. Many step counts and limits are worked out from
// 0.02 s per step and a gravity of 9.81, so changing either one moves them.
constexpr float kDt = 0.02f;

// The defaults put the top face at y = 0 (centre -0.5, height 1), so a body's resting height
// equals the distance from its origin to its lowest point. The 400 units of width keep walkers
// from running off the edge.
BodyId Ground(PhysicsWorld& w, Vec2 center = {0, -0.5f}, Vec2 size = {400, 1}, int layer = 0) {
    BodyId body = w.CreateBody({.type = BodyType::Static, .position = center});
    w.CreateCollider(body, {.shape = BoxShape{.size = size}, .layer = layer});
    return body;
}

// Rotation is fixed, so a body made here cannot tip over and its height alone tells whether it
// rests, falls or has landed. Tests that need a tumbling body call CreateBody themselves.
BodyId Dynamic(PhysicsWorld& w, Vec2 position, ColliderShape shape, float mass = 1.0f, int layer = 0) {
    BodyId body = w.CreateBody({.position = position, .mass = mass, .fixedRotation = true});
    w.CreateCollider(body, {.shape = std::move(shape), .layer = layer});
    return body;
}

/// Steps and collects every event delivered after each step.
std::vector<ContactEvent> StepAndCollect(PhysicsWorld& w, int steps = 1) {
    std::vector<ContactEvent> events;
    for (int i = 0; i < steps; ++i) {
        w.Step(kDt);
        // Dispatching inside the loop keeps the events in step order and lets a caller that passes
        // steps = 1 tell which step an event belongs to.
        w.DispatchEvents([&](const ContactEvent& e) { events.push_back(e); });
    }
    return events;
}

// Goes through StepAndCollect so that the events of these steps are delivered and dropped here. A
// later StepAndCollect can then count only what its own steps caused.
void Steps(PhysicsWorld& w, int steps) { StepAndCollect(w, steps); }

// GoogleTest builds a new fixture object for each test, so gravity, layer settings and bodies
// changed in one test do not reach the next.
struct World : ::testing::Test {
    PhysicsWorld world;
};

// Starting at 22.5 degrees puts flat sides at the top and bottom instead of corners. For a radius
// of 0.5 the lowest points lie at -0.5 * sin(67.5) = -0.462, which is where the 0.46 in GameShapes
// comes from. The points run counter-clockwise.
PolygonShape Octagon(float radius) {
    PolygonShape shape;
    for (int i = 0; i < 8; ++i) {
        float a = (22.5f + 45.0f * i) * kDegToRad;
        shape.points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return shape;
}

struct ShapeCase {
    std::string name;
    ColliderShape shape;
    // Distance from the body's origin down to the shape's lowest point, not half of its size. The
    // enemy box is 0.7 tall with its centre raised by 0.1, giving 0.35 - 0.1 = 0.25; the
    // triangle's base passes through the origin, giving 0.
    float halfHeight;
    bool staysUpright = true;  // a tall box with free rotation topples when pushed: it is no longer resting
};

std::vector<ShapeCase> GameShapes() {
    return {
        {"box1x1", BoxShape{.size = {1, 1}}, 0.5f},
        {"box08", BoxShape{.size = {0.8f, 0.8f}}, 0.4f},
        {"marine", BoxShape{.size = {0.6f, 1.8f}}, 0.9f, false},
        {"enemy", BoxShape{.size = {1.2f, 0.7f}, .center = {0, 0.1f}}, 0.25f},
        {"circle", CircleShape{.radius = 0.5f}, 0.5f},
        {"smallCircle", CircleShape{.radius = 0.15f}, 0.15f},
        {"octagon", Octagon(0.5f), 0.46f},
        {"triangle", PolygonShape{{{-0.5f, 0}, {0.5f, 0}, {0, 0.8f}}}, 0.0f},
    };
}

// A body that has settled on flat ground must read a vertical velocity of exactly 0 in every later step,
// standing, pushed by a force up to a speed, or moved by setting its velocity. Box2D alone drifts by a few
// 1e-8 units/s here with free rotation or a friction of 0.2.
TEST(ExactZero, VerticalVelocityIsExactlyZeroAtRestAndWhileWalking) {
    enum class Walk { Rest, Force, SetVelocity };
    // A fresh world is built for each combination, so nothing settles differently because of an
    // earlier case. Each shape has 2 rotations * 2 frictions * 7 walks (one at rest, three speeds
    // for each of the two others) = 28 cases; the marine skips 12 of them.
    for (const ShapeCase& shape : GameShapes()) {
        for (bool fixedRotation : {true, false}) {
            for (float friction : {0.2f, 0.4f}) {
                for (Walk walk : {Walk::Rest, Walk::Force, Walk::SetVelocity}) {
                    for (float speed : {2.0f, 4.5f, 7.5f}) {
                        // Speed has no effect on a body at rest, so that case runs once instead of
                        // three times.
                        if (walk == Walk::Rest && speed != 2.0f) continue;
                        if (!fixedRotation && !shape.staysUpright && walk != Walk::Rest) continue;
                        PhysicsWorld world;
                        BodyId ground = world.CreateBody({.type = BodyType::Static, .position = {0, -0.5f}});
                        world.CreateCollider(ground, {.shape = BoxShape{.size = {400, 1}}, .friction = friction});
                        // Starts 0.05 above its resting height, so it really lands: the fall takes
                        // about 0.1 s, or 5 of the 40 settling steps.
                        BodyId body = world.CreateBody(
                            {.position = {0, shape.halfHeight + 0.05f}, .fixedRotation = fixedRotation});
                        world.CreateCollider(body, {.shape = shape.shape, .friction = friction});
                        Steps(world, 40);  // landing and settling
                        int nonZero = 0;
                        float worst = 0.0f;
                        for (int step = 0; step < 150; ++step) {
                            Vec2 v = world.Velocity(body);
                            // The push is left out while the body is faster than the target, so
                            // its speed hovers around that value. For a mass of 1 a push adds 45 *
                            // 0.02 = 0.9 units/s before friction.
                            if (walk == Walk::Force && v.x <= speed) world.AddForce(body, {45, 0});
                            // Hands the measured v.y back instead of 0; otherwise the test itself
                            // would supply the zero it is looking for.
                            if (walk == Walk::SetVelocity) world.SetVelocity(body, {speed, v.y});
                            Steps(world, 1);
                            float vy = world.Velocity(body).y;
                            // An exact comparison on purpose: a drift of 1e-8 has to count as a
                            // failure, and a tolerance would hide it.
                            if (vy != 0.0f) {
                                ++nonZero;
                                worst = std::max(worst, std::abs(vy));
                            }
                        }
                        // The walk is printed as its number: 0 is Rest, 1 is Force, 2 is
                        // SetVelocity.
                        std::string name = shape.name + (fixedRotation ? " fixed" : " free") + " friction " +
                                           std::to_string(friction) + " walk " +
                                           std::to_string(static_cast<int>(walk)) + " speed " + std::to_string(speed);
                        EXPECT_EQ(nonZero, 0) << name << ", worst |vy| " << worst;
                        if (walk != Walk::Rest) {
                            // Proves that the body was really moving along the ground, so a zero
                            // vertical velocity cannot come from a body that was stuck or asleep.
                            EXPECT_GT(std::abs(world.Velocity(body).x), 1.0f) << name;
                        }
                    }
                }
            }
        }
    }
}

// A walker that lets go slows by friction alone; it must read a horizontal 0 when it stops, not the
// leftover drift Box2D keeps until the body falls asleep.
TEST(ExactZero, AWalkerThatStopsReadsExactlyZeroBeforeItSleeps) {
    for (const ShapeCase& shape : GameShapes()) {
        if (!shape.staysUpright) continue;
        PhysicsWorld world;
        BodyId ground = world.CreateBody({.type = BodyType::Static, .position = {0, -0.5f}});
        world.CreateCollider(ground, {.shape = BoxShape{.size = {400, 1}}, .friction = 0.8f});
        BodyId body = world.CreateBody({.position = {0, shape.halfHeight + 0.05f}, .fixedRotation = true});
        world.CreateCollider(body, {.shape = shape.shape, .friction = 0.8f});
        Steps(world, 40);
        for (int step = 0; step < 30; ++step) {
            // Walks for 30 steps at around 4 units/s. The last push may carry it somewhat above 4,
            // and that is the speed friction has to take away afterwards.
            if (world.Velocity(body).x <= 4.0f) world.AddForce(body, {45, 0});
            Steps(world, 1);
        }
        int steps = 0;
        // The limit of 100 steps turns a drift that never reaches 0 into a failed check instead of
        // an endless loop.
        while (world.Velocity(body).x != 0.0f && steps < 100) {
            Steps(world, 1);
            ++steps;
        }
        EXPECT_EQ(world.Velocity(body), (Vec2{0, 0})) << shape.name;
        // With Box2D's usual friction mixing, 0.8 against 0.8 takes 0.8 * 9.81 * 0.02 = 0.157
        // units/s off per step, so about 4.7 units/s is gone in some 30 steps. Box2D wants half a
        // second of stillness, 25 more steps, before sleep; a stop within 40 therefore comes from
        // friction.
        EXPECT_LT(steps, 40) << shape.name << ": stopped by friction, not by falling asleep";
        EXPECT_TRUE(world.IsAwake(body)) << shape.name;
    }
}

// Dropped turned, a box lands on a corner and tips flat. Box2D leaves it a horizontal drift of ~1e-8, so
// its vertical velocity is zeroed every step; that must not keep it from falling asleep (and reading 0, 0).
TEST_F(World, ARestingBodyStillFallsAsleep) {
    Ground(world);
    BodyId box = world.CreateBody({.position = {0, 4}, .angle = 20});
    world.CreateCollider(box, {});
    // Six seconds: under one for the fall of about 3.5 units, the rest for tipping flat, settling
    // and the still time Box2D asks for before it lets a body sleep.
    Steps(world, 300);
    EXPECT_FALSE(world.IsAwake(box));
    EXPECT_EQ(world.Velocity(box), (Vec2{0, 0}));
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.02f);
}

// The snap is for resting contact only: falling, rising and landing bodies keep their real speeds.
TEST_F(World, MovingBodiesKeepTheirVerticalVelocity) {
    Ground(world);
    BodyId body = Dynamic(world, {0, 3}, BoxShape{});
    Steps(world, 1);
    // One step of gravity gives -9.81 * 0.02 = -0.196 units/s. A snap that also caught slow bodies
    // in the air would leave 0 here.
    EXPECT_LT(world.Velocity(body).y, -0.19f);
    Steps(world, 60);
    // An ASSERT because the sum below starts from a standstill; with any leftover speed the
    // expected value would mean nothing. The fall of 2.5 units takes about 36 of the 60 steps.
    ASSERT_EQ(world.Velocity(body).y, 0.0f);
    world.AddForce(body, {0, 1010});
    Steps(world, 1);
    // The force gives 1010 * 0.02 = 20.2 and gravity takes 0.196 in the same step, leaving about
    // 20.004. The body is still close to the ground here, so this also shows that the snap lets go
    // of a rising body.
    EXPECT_NEAR(world.Velocity(body).y, 1010.0f * kDt - 9.81f * kDt, 1e-3f);
}

TEST_F(World, ForceActsOverOneStepAndImpulseAtOnce) {
    struct Case {
        float mass;
        Vec2 force;
        ForceMode mode;
    };
    const Case cases[] = {
        {1.0f, {45, 0}, ForceMode::Force},
        {2.5f, {0, 1010}, ForceMode::Force},
        {0.3f, {-15, 0}, ForceMode::Force},
        {2.0f, {3, -4}, ForceMode::Impulse},
    };
    // Without gravity, and with no ground in the scene, the force is the only thing that can
    // change the velocity.
    world.SetGravity({0, 0});
    for (const Case& c : cases) {
        // A 2 x 2 collider has four times the area of a unit box: the body's mass must not follow it.
        BodyId body = Dynamic(world, {0, 0}, BoxShape{.size = {2, 2}}, c.mass);
        ASSERT_FLOAT_EQ(world.Mass(body), c.mass);
        world.AddForce(body, c.force, c.mode);
        // A force is spread over the step, an impulse is not: 1010 on a mass of 2.5 gives 1010 /
        // 2.5 * 0.02 = 8.08 units/s, while an impulse of 3 on a mass of 2 gives 1.5 whatever the
        // step length.
        Vec2 expected = c.mode == ForceMode::Force ? c.force / c.mass * kDt : c.force / c.mass;
        if (c.mode == ForceMode::Impulse) {
            EXPECT_FLOAT_EQ(world.Velocity(body).x, expected.x) << "an impulse acts at once";
        }
        Steps(world, 1);
        EXPECT_FLOAT_EQ(world.Velocity(body).x, expected.x) << "mass " << c.mass;
        EXPECT_FLOAT_EQ(world.Velocity(body).y, expected.y) << "mass " << c.mass;
        Steps(world, 1);  // the force was for one step only
        EXPECT_FLOAT_EQ(world.Velocity(body).x, expected.x) << "mass " << c.mass;
        EXPECT_FLOAT_EQ(world.Velocity(body).y, expected.y) << "mass " << c.mass;
        // The next case creates its body at the same place; if this one stayed, the two solid
        // boxes would overlap and push each other apart, spoiling the expected velocity.
        world.DestroyBody(body);
    }
}

TEST_F(World, MassSurvivesColliderAndRotationChanges) {
    BodyId body = world.CreateBody({.mass = 3.0f});
    ColliderId a = world.CreateCollider(body, {.shape = BoxShape{.size = {4, 4}}});
    world.CreateCollider(body, {.shape = CircleShape{.radius = 2}, .isTrigger = true});
    world.SetFixedRotation(body, true);
    world.SetFixedRotation(body, false);
    // From here on the body has only its trigger circle left, so the set mass must hold without
    // any solid collider.
    world.DestroyCollider(a);
    world.SetType(body, BodyType::Kinematic);
    world.SetType(body, BodyType::Dynamic);
    world.SetGravity({0, 0});
    world.AddForce(body, {30, 0});
    Steps(world, 1);
    EXPECT_FLOAT_EQ(world.Velocity(body).x, 30.0f / 3.0f * kDt);
}

TEST_F(World, ManyCollidersOnOneBodyKeepItsMassAndAnImpulseRightAfterSeesIt) {
    // The mass is put back once for all new colliders (each one used to walk all the others).
    BodyId body = world.CreateBody({.mass = 2.0f});
    std::vector<ColliderId> colliders;
    // Lays 2000 unit boxes out on a grid 50 wide and 40 high, all on the same body.
    for (int i = 0; i < 2000; ++i)
        colliders.push_back(
            world.CreateCollider(body, {.shape = BoxShape{.size = {1, 1}, .center = {float(i % 50), float(i / 50)}}}));
    world.SetGravity({0, 0});
    world.AddForce(body, {4, 0}, ForceMode::Impulse);
    // No step has run since the colliders were added, so the impulse itself has to find the right
    // mass: 4 / 2 = 2 units/s.
    EXPECT_FLOAT_EQ(world.Velocity(body).x, 2.0f);
    // Removes every second collider, leaving 1000. The mass must still be 2, so an equal impulse
    // takes the velocity from 2 to 4.
    for (size_t i = 0; i < colliders.size(); i += 2) world.DestroyCollider(colliders[i]);
    world.AddForce(body, {4, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(world.Velocity(body).x, 4.0f);
    // Steps once with the thinned-out set, then destroys the body while it still owns 1000
    // colliders.
    Steps(world, 1);
    world.DestroyBody(body);
    EXPECT_FALSE(world.IsValid(body));
}

TEST_F(World, LinearDragScalesVelocityEveryStep) {
    world.SetGravity({0, 0});
    BodyId body = world.CreateBody({.linearDrag = 2.5f, .velocity = {10, 0}});
    world.CreateCollider(body, {});
    Steps(world, 1);
    // The drag divides the velocity instead of subtracting from it: 10 / 1.05 = 9.524 after one
    // step and 9.070 after two. In this form even a huge drag cannot turn the velocity round.
    EXPECT_FLOAT_EQ(world.Velocity(body).x, 10.0f / (1.0f + kDt * 2.5f));
    Steps(world, 1);
    EXPECT_FLOAT_EQ(world.Velocity(body).x, 10.0f / (1.0f + kDt * 2.5f) / (1.0f + kDt * 2.5f));
}

// Callers index the result with kinds that may not have occurred; operator[] on a map then adds
// the key with a count of 0, so "none" needs no special case. It also means that the map cannot be
// const.
std::map<ContactEventKind, int> CountKinds(const std::vector<ContactEvent>& events) {
    std::map<ContactEventKind, int> counts;
    for (const ContactEvent& e : events) ++counts[e.kind];
    return counts;
}

// A body passes through a trigger area: one enter, a stay in every later step while it overlaps, one exit.
TEST_F(World, TriggerEntersOnceStaysEveryStepAndExitsOnce) {
    world.SetGravity({0, 0});
    BodyId area = world.CreateBody({.type = BodyType::Static, .position = {0, 0}});
    ColliderId areaCollider = world.CreateCollider(area, {.shape = BoxShape{.size = {2, 2}}, .isTrigger = true});
    // Moves 5 * 0.02 = 0.1 per step. The circle touches the area when its centre is at -1.25 and
    // leaves it at 1.25, that is after about 18 and 43 steps, so both ends fall well inside the 60
    // steps.
    BodyId mover = world.CreateBody({.position = {-3, 0}, .velocity = {5, 0}});
    ColliderId moverCollider = world.CreateCollider(mover, {.shape = CircleShape{.radius = 0.25f}});

    std::vector<std::map<ContactEventKind, int>> perStep;
    for (int i = 0; i < 60; ++i) {
        std::vector<ContactEvent> events = StepAndCollect(world);
        for (const ContactEvent& e : events) {
            // Either collider may be reported as a, so both orders are accepted.
            EXPECT_TRUE((e.a == areaCollider && e.b == moverCollider) || (e.a == moverCollider && e.b == areaCollider));
        }
        perStep.push_back(CountKinds(events));
    }
    int enterStep = -1, exitStep = -1, enters = 0, exits = 0;
    // Finds the steps of the enter and the exit and adds up their counts, so a second enter in the
    // same step or a later one would show in the totals.
    for (int i = 0; i < static_cast<int>(perStep.size()); ++i) {
        if (perStep[i][ContactEventKind::TriggerEnter])
            enterStep = i, enters += perStep[i][ContactEventKind::TriggerEnter];
        if (perStep[i][ContactEventKind::TriggerExit]) exitStep = i, exits += perStep[i][ContactEventKind::TriggerExit];
        EXPECT_EQ(perStep[i][ContactEventKind::CollisionEnter], 0);
    }
    ASSERT_EQ(enters, 1);
    ASSERT_EQ(exits, 1);
    // 2.5 units (the area plus the circle) at 0.1 units per step: about 25 steps inside.
    EXPECT_GE(exitStep - enterStep, 24);
    for (int i = 0; i < static_cast<int>(perStep.size()); ++i) {
        // The steps of the enter and of the exit carry no stay of their own; a stay belongs
        // strictly to the steps between them.
        int expected = i > enterStep && i < exitStep ? 1 : 0;
        EXPECT_EQ(perStep[i][ContactEventKind::TriggerStay], expected) << "step " << i;
    }
}

// Triggers keep staying while the body inside has gone to sleep.
TEST_F(World, TriggerStaysWhileTheBodyInsideSleeps) {
    Ground(world);
    // The area covers y = 0 to 2 and the box comes to rest between 0 and 1, so it stays inside
    // from start to end.
    BodyId area = world.CreateBody({.type = BodyType::Static, .position = {0, 1}});
    world.CreateCollider(area, {.shape = BoxShape{.size = {3, 2}}, .isTrigger = true});
    BodyId box = Dynamic(world, {0, 0.6f}, BoxShape{});
    Steps(world, 100);
    // If the box were still awake, the count below would say nothing about sleeping bodies.
    ASSERT_FALSE(world.IsAwake(box));
    EXPECT_EQ(CountKinds(StepAndCollect(world, 10))[ContactEventKind::TriggerStay], 10);
}

TEST_F(World, SolidContactsReportEnterWithPointAndNormalThenExit) {
    BodyId ground = Ground(world);
    BodyId box = Dynamic(world, {0, 2}, BoxShape{});
    std::vector<ContactEvent> events = StepAndCollect(world, 60);
    // Exactly one event in 60 steps: the box does not bounce into a second enter, and a solid
    // contact, unlike a trigger, reports no stay while it lasts.
    ASSERT_EQ(events.size(), 1u);
    const ContactEvent& e = events[0];
    EXPECT_EQ(e.kind, ContactEventKind::CollisionEnter);
    // The normal points from a to b: upwards when the ground is a.
    float up = world.BodyOf(e.a) == ground ? e.normal.y : -e.normal.y;
    EXPECT_NEAR(up, 1.0f, 1e-5f);
    EXPECT_NEAR(e.point.y, 0.0f, 0.05f);
    float approach = world.BodyOf(e.a) == ground ? e.relativeVelocity.y : -e.relativeVelocity.y;
    EXPECT_LT(approach, -3.0f);  // it hit the ground falling at about 5 units/s
    // At 8 units/s upwards the box is in the air for well over a second, so the 5 steps below see
    // it leave the ground but not land again.
    world.SetVelocity(box, {0, 8});
    std::vector<ContactEvent> later = StepAndCollect(world, 5);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].kind, ContactEventKind::CollisionExit);
}

TEST_F(World, SwitchingALayerPairOffDropsARestingBodyAndOnCatchesIt) {
    constexpr int kPlayer = 9, kGround = 10;
    struct Case {
        const char* name;
        int restSteps;  // long enough to fall asleep in one case
    };
    for (Case c : {Case{"awake", 30}, Case{"asleep", 120}}) {
        // This local world hides the fixture's, so the layer settings and bodies of the first case
        // do not carry over into the second.
        PhysicsWorld world;
        Ground(world, {0, -0.1f}, {10, 0.2f}, kGround);  // a thin platform, top at y = 0
        BodyId marine = Dynamic(world, {0, 0.6f}, BoxShape{.size = {0.6f, 1}}, 1.0f, kPlayer);
        Steps(world, c.restSteps);
        // Makes sure that the case is what its name says. The drop of 0.1 takes about 7 steps and
        // sleep needs 25 still ones, so 30 steps end just before it and 120 well after.
        ASSERT_EQ(world.IsAwake(marine), c.restSteps < 100) << c.name;
        float restingY = world.Position(marine).y;
        ASSERT_NEAR(restingY, 0.5f, 0.02f);

        world.SetLayersCollide(kPlayer, kGround, false);
        // Asks with the layers the other way round: the setting belongs to the pair, not to an
        // order.
        EXPECT_FALSE(world.LayersCollide(kGround, kPlayer));
        std::vector<ContactEvent> events = StepAndCollect(world, 3);
        EXPECT_EQ(CountKinds(events)[ContactEventKind::CollisionExit], 1) << c.name;
        // Three steps of free fall cover 0.0039 * (1 + 2 + 3) = 0.024 units, enough for the limit
        // of 0.01. A sleeping body reaches this only if the layer change wakes it.
        EXPECT_LT(world.Position(marine).y, restingY - 0.01f) << c.name << ": falls in the next steps";

        // The marine has sunk only about 0.02 into a platform 0.2 thick, so it is pushed back up
        // to its old height rather than out at the bottom.
        world.SetLayersCollide(kPlayer, kGround, true);
        events = StepAndCollect(world, 60);
        EXPECT_EQ(CountKinds(events)[ContactEventKind::CollisionEnter], 1) << c.name;
        EXPECT_NEAR(world.Position(marine).y, restingY, 0.01f) << c.name << ": lands again";
        EXPECT_EQ(world.Velocity(marine).y, 0.0f) << c.name;

        world.SetLayersCollide(kPlayer, kGround, false);
        Steps(world, 50);
        EXPECT_LT(world.Position(marine).y, -1.0f) << c.name << ": falls through";
    }
}

TEST_F(World, LayerMatrixAppliesToTriggers) {
    world.SetGravity({0, 0});
    BodyId area = world.CreateBody({.type = BodyType::Static});
    world.CreateCollider(area, {.shape = BoxShape{.size = {2, 2}}, .isTrigger = true, .layer = 13});
    // The mover sits inside the area from the start and does not move. The enter event further
    // down can therefore come only from the layer pair being switched on, not from new movement.
    BodyId mover = world.CreateBody({.position = {0, 0}});
    world.CreateCollider(mover, {.layer = 4});
    world.SetLayersCollide(13, 4, false);
    EXPECT_TRUE(StepAndCollect(world, 5).empty());
    world.SetLayersCollide(13, 4, true);
    std::vector<ContactEvent> events = StepAndCollect(world, 2);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, ContactEventKind::TriggerEnter);
}

// --- destroying inside callbacks -----------------------------------------------------------------------

// A box lands across two grounds in one step: two enter events. The first callback destroys the box.
TEST_F(World, DestroyingABodyInsideItsContactCallbackStopsItsEvents) {
    Ground(world, {-1, -0.5f}, {2, 1});
    Ground(world, {1, -0.5f}, {2, 1});
    // 1.5 wide and centred on the seam at x = 0, so it reaches 0.75 over each ground and touches
    // both when it lands.
    BodyId box = Dynamic(world, {0, 0.55f}, BoxShape{.size = {1.5f, 1}});
    // Saved up front because the check at the end needs a collider id after the body that owned it
    // is gone.
    std::vector<ColliderId> boxColliders = world.CollidersOf(box);
    int delivered = 0;
    bool destroyed = false;
    // Keeps stepping long after the landing so that a late event, such as an exit for the
    // destroyed body, would be noticed too.
    for (int i = 0; i < 20; ++i) {
        world.Step(kDt);
        world.DispatchEvents([&](const ContactEvent& e) {
            ++delivered;
            // A failed ASSERT inside the lambda leaves only the lambda, not the test; the loop
            // goes on and the failure is still recorded.
            ASSERT_FALSE(destroyed) << "an event arrived for a destroyed body";
            ASSERT_TRUE(world.IsValid(e.a) && world.IsValid(e.b));
            world.DestroyBody(box);
            destroyed = true;
        });
    }
    // The landing causes two enters, but the second must be dropped because its box was destroyed
    // while the first was being delivered.
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(world.IsValid(box));
    EXPECT_FALSE(world.IsValid(boxColliders[0]));
}

// Two bodies stay in a trigger area; a stay callback destroys one of them, a later one the area itself.
TEST_F(World, DestroyingInsideTriggerCallbacksEndsTheirEvents) {
    world.SetGravity({0, 0});
    BodyId area = world.CreateBody({.type = BodyType::Static});
    ColliderId areaCollider = world.CreateCollider(area, {.shape = BoxShape{.size = {4, 4}}, .isTrigger = true});
    BodyId a = world.CreateBody({.position = {-1, 0}});
    ColliderId aCollider = world.CreateCollider(a, {.shape = CircleShape{.radius = 0.2f}});
    BodyId b = world.CreateBody({.position = {1, 0}});
    ColliderId bCollider = world.CreateCollider(b, {.shape = CircleShape{.radius = 0.2f}});
    // Uses up the enter events, so the loop below may insist that everything it receives is a
    // stay. That also rules out exit events for whatever is destroyed there.
    Steps(world, 2);  // both entered
    std::vector<int> staysOfA, staysOfB;
    for (int step = 0; step < 6; ++step) {
        staysOfA.push_back(0);
        staysOfB.push_back(0);
        world.Step(kDt);
        world.DispatchEvents([&](const ContactEvent& e) {
            ASSERT_EQ(e.kind, ContactEventKind::TriggerStay);
            bool isA = e.a == aCollider || e.b == aCollider;
            // Counts before anything is destroyed, so the stay that triggers the destruction still
            // belongs to its own step.
            ++(isA ? staysOfA : staysOfB).back();
            if (!isA && step == 1) world.DestroyBody(b);
            if (isA && step == 3) world.DestroyCollider(areaCollider);
        });
    }
    // The area goes in step 3, after a's stay of that step was counted, so a has stays in steps 0
    // to 3. Body b is destroyed in step 1 and has them in steps 0 and 1 only.
    EXPECT_EQ(staysOfA, (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(staysOfB, (std::vector<int>{1, 1, 0, 0, 0, 0}));
    // Destroying body b took its collider along. Body a is untouched: only the area's collider was
    // destroyed under it.
    EXPECT_FALSE(world.IsValid(bCollider));
    EXPECT_TRUE(world.IsValid(a));
}

TEST_F(World, DisablingAColliderEndsItsContactsWithExitEvents) {
    Ground(world);
    BodyId box = Dynamic(world, {0, 0.55f}, BoxShape{});
    Steps(world, 10);
    ColliderId collider = world.CollidersOf(box)[0];
    world.SetEnabled(collider, false);
    // Queries see the change at once, without a step; the exit event follows with the next one.
    EXPECT_TRUE(world.OverlapPoint(world.Position(box)).empty()) << "queries skip it";
    std::vector<ContactEvent> events = StepAndCollect(world, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactEventKind::CollisionExit);
    Steps(world, 40);
    EXPECT_LT(world.Position(box).y, -1.0f) << "falls through the ground";
    world.SetEnabled(collider, true);
    // The id stays usable while the collider is disabled, and switching it on makes it visible to
    // queries again without a step.
    EXPECT_EQ(world.OverlapPoint(world.Position(box)), std::vector<ColliderId>{collider});
}

TEST_F(World, ChangingAShapeInPlaceKeepsATouchingTrigger) {
    world.SetGravity({0, 0});
    BodyId area = world.CreateBody({.type = BodyType::Static});
    ColliderId collider = world.CreateCollider(area, {.shape = BoxShape{.size = {2, 2}}, .isTrigger = true});
    BodyId mover = world.CreateBody({.position = {0, 0}});
    world.CreateCollider(mover, {.shape = CircleShape{.radius = 0.2f}});
    Steps(world, 2);
    // The mover at the origin is inside both the old and the new box. Replacing the shape by
    // removing and adding it would show up as an exit and a new enter; the contact must carry on
    // with one stay per step.
    world.SetShape(collider, BoxShape{.size = {3, 3}});
    std::map<ContactEventKind, int> counts = CountKinds(StepAndCollect(world, 3));
    EXPECT_EQ(counts[ContactEventKind::TriggerEnter], 0);
    EXPECT_EQ(counts[ContactEventKind::TriggerExit], 0);
    EXPECT_EQ(counts[ContactEventKind::TriggerStay], 3);
    // The new box covers x from 4.5 to 5.5, away from the mover, so this time the contact really
    // ends.
    world.SetShape(collider, BoxShape{.size = {1, 1}, .center = {5, 0}});
    EXPECT_EQ(CountKinds(StepAndCollect(world, 1))[ContactEventKind::TriggerExit], 1);
}

// --- queries ---------------------------------------------------------------------------------------------

struct Queries : World {
    // Filled in by SetUp in the order trigger_, ignored_, near_, far_, other_. The overlap tests
    // expect near_ ahead of far_ because of that order.
    ColliderId near_, far_, trigger_, ignored_, other_;
    void SetUp() override {
        // Along +x from the origin: a trigger at 1, a collider on layer 2 at 2, the near wall at 3, the
        // far wall at 6; a wall on layer 5 up at y = 5.
        trigger_ = Wall({1, 0}, 0, true);
        ignored_ = Wall({2, 0}, kIgnoreRaycastLayer, false);
        near_ = Wall({3.5f, 0}, 0, false);
        far_ = Wall({6.5f, 0}, 0, false);
        other_ = Wall({0, 5.5f}, 5, false, {4, 1});
    }
    // Each wall gets a static body of its own, so a cast can leave out one wall by its body. A
    // wall is 1 wide and 4 high unless told otherwise, so its face lies half a unit before its
    // centre: near_ at 3.5 covers 3 to 4.
    ColliderId Wall(Vec2 center, int layer, bool trigger, Vec2 size = {1, 4}) {
        BodyId body = world.CreateBody({.type = BodyType::Static, .position = center});
        return world.CreateCollider(body, {.shape = BoxShape{.size = size}, .isTrigger = trigger, .layer = layer});
    }
};

TEST_F(Queries, RayCastHitsTheNearestColliderItSees) {
    // Triggers and layer 2 are skipped by default; the near wall's face is at x = 3.
    std::optional<QueryHit> hit = world.RayCast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near_);
    EXPECT_FLOAT_EQ(hit->distance, 3.0f);
    EXPECT_FLOAT_EQ(hit->point.x, 3.0f);
    EXPECT_FLOAT_EQ(hit->normal.x, -1.0f);

    EXPECT_FALSE(world.RayCast({0, 0}, {1, 0}, 2.99f)) << "misses past its length";
    // The trigger at x = 1 is closer still, yet it is not hit: the mask opens up layers but does
    // not bring triggers in.
    EXPECT_EQ(world.RayCast({0, 0}, {1, 0}, 10, kAllLayers)->collider, ignored_) << "layer 2 with an explicit mask";
    EXPECT_EQ(world.RayCast({0, 0}, {1, 0}, 10, LayerBit(0))->collider, near_);
    EXPECT_FALSE(world.RayCast({0, 0}, {0, 1}, 10, LayerBit(0))) << "layer 5 outside the mask";
    EXPECT_EQ(world.RayCast({0, 0}, {0, 3}, 10)->collider, other_) << "direction need not be unit";
    EXPECT_FLOAT_EQ(world.RayCast({0, 0}, {0, 1}, 10)->distance, 5.0f);
    // A ray does not report the collider it starts in, so the first hit is the far wall. A box
    // cast behaves differently and reports such a collider at distance 0.
    EXPECT_EQ(world.RayCast({3.5f, 0}, {1, 0}, 10)->collider, far_) << "starts inside the near wall";
    EXPECT_EQ(world.RayCast({10, 0}, {-1, 0}, 10)->collider, far_);
    EXPECT_FALSE(world.RayCast({0, 0}, {0, 0}, 10)) << "no direction";
    EXPECT_FALSE(world.RayCast({0, 0}, {1, 0}, 0));
    EXPECT_FALSE(world.RayCast({NAN, 0}, {1, 0}, 10));
    // Segments Box2D asserts on: one that rounds to nothing far from the origin, one that overflows, one
    // too short to be a segment at all.
    EXPECT_FALSE(world.RayCast({1e30f, 0}, {1, 0}, 10));
    EXPECT_FALSE(world.RayCast({3e38f, 3e38f}, {1, 1}, 1e5f));
    EXPECT_FALSE(world.RayCast({0, 0}, {1, 0}, 1e-45f));
    // This ray is long enough to survive rounding at that distance, but it ends near x =
    // -999,900,000, nowhere near a wall.
    EXPECT_FALSE(world.RayCast({-1e9f, 0}, {1, 0}, 1e5f));
}

TEST_F(Queries, BoxCastHitsTheNearestColliderAtItsTrueDistance) {
    std::optional<QueryHit> hit = world.BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near_);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);  // the box's front face travels from 0.5 to 3
    EXPECT_NEAR(hit->point.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    EXPECT_FALSE(world.BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 2.49f)) << "misses past its distance";
    // With layer 2 let in, the wall covering 1.5 to 2.5 comes before the near one.
    EXPECT_EQ(world.BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10, kAllLayers)->collider, ignored_);
    // Turned by 45 degrees the corner leads: it reaches x = 3 after 3 - 0.7071.
    EXPECT_NEAR(world.BoxCast({0, 0}, {1, 1}, 45, {1, 0}, 10)->distance, 3.0f - std::sqrt(0.5f), 1e-3f);
    // The upper wall's underside is at y = 5 and the box's top starts at 0.5, so it travels 4.5.
    EXPECT_NEAR(world.BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10)->distance, 4.5f, 1e-3f);
    EXPECT_FALSE(world.BoxCast({0, 0}, {1, 1}, 0, {0, -1}, 10));
    // Far from the origin (or enormous) a box's corners round away and Box2D's casts assert.
    EXPECT_FALSE(world.BoxCast({1e30f, 0}, {1, 1}, 0, {-1, 0}, 10));
    EXPECT_FALSE(world.BoxCast({0, 0}, {9e18f, 9e18f}, 0, {1, 0}, 10));
    EXPECT_FALSE(world.BoxCast({3e38f, -3e38f}, {1, 1}, 0, {1, 1}, 1e5f));
}

TEST_F(Queries, BoxCastStartingInsideReportsDistanceZeroUnlessItIsTheCastersOwnBody) {
    // The box covers x from 2.7 to 3.7 and so already overlaps the near wall, whose face is at 3.
    std::optional<QueryHit> hit = world.BoxCast({3.2f, 0}, {1, 1}, 0, {0, -1}, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near_);
    EXPECT_EQ(hit->distance, 0.0f);

    BodyId self = world.BodyOf(near_);
    // The box fills the near wall's width exactly, as if that wall were casting its own bounds.
    // With its body left out, the cast goes on to the far wall: front at 4, face at 6, distance 2.
    hit = world.BoxCast({3.5f, 0}, {1, 1}, 0, {1, 0}, 10, kDefaultRaycastLayers, self);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far_);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);
}

// The grounded test of a platformer: a box of the collider's bounds cast down from their centre. The
// resting body floats a skin above the ground, closer than b2ShapeCast can resolve on its own.
TEST_F(World, BoxCastFromARestingBodysBoundsFindsTheGroundJustBelow) {
    Ground(world);
    BodyId player = Dynamic(world, {0, 1}, BoxShape{.size = {0.8f, 1.6f}});
    Steps(world, 60);
    ColliderId collider = world.CollidersOf(player)[0];
    Rect bounds = world.Bounds(collider);
    // The bounds must be the shape's own, without the skin or a margin; a looser box would start
    // the cast in the wrong place.
    ASSERT_NEAR(bounds.height, 1.6f, 1e-4f);
    // bounds.y is the lower edge. It has to be a little above 0, or the cast would not start from
    // the small gap this test is about.
    ASSERT_GT(bounds.y, 0.0f);
    ASSERT_LT(bounds.y, 0.03f);
    std::optional<QueryHit> hit = world.BoxCast(bounds.Center(), {bounds.width, bounds.height}, 0, {0, -1}, 1,
                                                LayerBit(0), world.BodyOf(collider));
    ASSERT_TRUE(hit);
    // Although the cast starts at the centre of the bounds, the distance is how far the whole box
    // travels, so it equals the gap under its lower edge and not half the height.
    EXPECT_NEAR(hit->distance, bounds.y, 1e-3f);
    // The player's lower edge is now at about 3 - 0.8 = 2.2, and a cast of length 1 stops well
    // above the ground. The bounds are read again because they follow the new pose without a step.
    world.SetPose(player, {0, 3}, 0);
    bounds = world.Bounds(collider);
    EXPECT_FALSE(world.BoxCast(bounds.Center(), {bounds.width, bounds.height}, 0, {0, -1}, 1, LayerBit(0),
                               world.BodyOf(collider)));
}

TEST_F(Queries, OverlapsFindCollidersInCreationOrderAndSkipTriggers) {
    EXPECT_EQ(world.OverlapPoint({3.5f, 0}), std::vector<ColliderId>{near_});
    EXPECT_TRUE(world.OverlapPoint({1, 0}).empty()) << "trigger only";
    EXPECT_TRUE(world.OverlapPoint({2, 0}).empty()) << "layer 2 only";
    EXPECT_EQ(world.OverlapPoint({2, 0}, kAllLayers), std::vector<ColliderId>{ignored_});
    EXPECT_TRUE(world.OverlapPoint({4.5f, 0}).empty());
    // The gap between the walls runs from x = 4 to 6. A box centred at 5 reaches both when it is
    // wider than 2: 2.9 covers 3.55 to 6.45, while 1.9 covers 4.05 to 5.95 and finds nothing.
    EXPECT_EQ(world.OverlapBox({5, 0}, {4, 1}, 0), (std::vector<ColliderId>{near_, far_}));
    EXPECT_EQ(world.OverlapBox({5, 0}, {2.9f, 1}, 0), (std::vector<ColliderId>{near_, far_}));
    EXPECT_TRUE(world.OverlapBox({5, 0}, {1.9f, 1}, 0).empty());
    EXPECT_EQ(world.OverlapBox({5, 0}, {1.9f, 1}, 90), std::vector<ColliderId>{}) << "turned, still between";
    EXPECT_EQ(world.OverlapBox({5, 0}, {3.1f, 0.1f}, 0, LayerBit(0)), (std::vector<ColliderId>{near_, far_}));
}

// A turn of 90 degrees takes the local offset (1, 0) to (0, 1), so the box's centre is at (1, 3)
// and its sides swap to 1 wide and 2 high: lower corner (0.5, 2). The circle's (0, -1) becomes (1,
// 0), giving a centre of (2, 2). No step runs before the bounds are read.
TEST_F(World, BoundsFollowTheBodyAndTheShape) {
    BodyId body = world.CreateBody({.type = BodyType::Static, .position = {1, 2}, .angle = 90});
    ColliderId box = world.CreateCollider(body, {.shape = BoxShape{.size = {2, 1}, .center = {1, 0}}});
    ColliderId circle = world.CreateCollider(body, {.shape = CircleShape{.radius = 0.5f, .center = {0, -1}}});
    Rect b = world.Bounds(box);
    EXPECT_NEAR(b.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.width, 1.0f, 1e-5f);
    EXPECT_NEAR(b.height, 2.0f, 1e-5f);
    Rect c = world.Bounds(circle);
    EXPECT_NEAR(c.Center().x, 2.0f, 1e-5f);
    EXPECT_NEAR(c.Center().y, 2.0f, 1e-5f);
    EXPECT_NEAR(c.width, 1.0f, 1e-5f);
}

TEST(ShapeProblem, NamesWhatIsWrong) {
    struct Case {
        ColliderShape shape;
        bool ok;
    };
    // Both windings of a triangle are accepted, as are the octagon's 8 points, the most a Box2D
    // polygon holds by default. Size is not the only thing limited: a unit box is refused when its
    // centre lies 2e5 away, while a box with sides of 1e5 around the origin passes.
    const Case cases[] = {
        {BoxShape{}, true},
        {BoxShape{.size = {0, 1}}, false},
        {BoxShape{.size = {-1, 1}}, false},
        {BoxShape{.size = {NAN, 1}}, false},
        {CircleShape{}, true},
        {CircleShape{.radius = 0}, false},
        {CircleShape{.radius = INFINITY}, false},
        {PolygonShape{{{0, 0}, {1, 0}, {0, 1}}}, true},
        {PolygonShape{{{0, 1}, {1, 0}, {0, 0}}}, true},
        {PolygonShape{{{0, 0}, {1, 0}}}, false},
        {PolygonShape{{{0, 0}, {1, 0}, {2, 0}}}, false},
        {PolygonShape{{{0, 0}, {1, 0}, {0.001f, 0.001f}}}, false},
        {PolygonShape{{{0, 0}, {2, 0}, {1, 0.5f}, {1, 2}}}, false},  // a dent
        {Octagon(1), true},
        {PolygonShape{std::vector<Vec2>(9, Vec2{0, 0})}, false},
        // Finite but enormous: a box 9e18 tall tripped Box2D's time-of-impact assertion.
        {BoxShape{.size = {1, 9e18f}}, false},
        {BoxShape{.size = {1, 1}, .center = {2e5f, 0}}, false},
        {BoxShape{.size = {1e5f, 1e5f}}, true},
        {CircleShape{.radius = 1e6f}, false},
        {PolygonShape{{{0, 0}, {1e6f, 0}, {0, 1}}}, false},
    };
    for (const Case& c : cases) {
        std::string problem = ShapeProblem(c.shape);
        // An empty text means that the shape can be used. Printing it on failure gives the reason
        // why a good shape was refused.
        EXPECT_EQ(problem.empty(), c.ok) << problem;
    }
}

}  // namespace
}  // namespace ms
