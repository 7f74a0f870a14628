#include "platform/physics3d/CharacterMotor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ms {
namespace {

// A 1 x 2 capsule (radius 0.5) on a floor whose top is y = 0: standing, its centre is at y = 1.
class Level : public ::testing::Test {
protected:
    ColliderId3D Box(Vec3 center, Vec3 size, Quat rotation = {}) {
        ColliderDef3D def;
        def.shape = BoxShape3D{size};
        def.position = center;
        def.rotation = rotation;
        return world.Create(def);
    }
    void SetUp() override { Box({0, -0.5f, 0}, {200, 1, 200}); }
    /// Moves the capsule `frames` times by velocity * dt.
    CharacterMove Walk(Vec3& center, Vec3 velocity, int frames, float dt = 1.0f / 60.0f) {
        CharacterMove move;
        move.center = center;
        for (int i = 0; i < frames; ++i) {
            move = MoveCharacter(world, center, velocity * dt, settings, {}, grounded);
            center = move.center;
            grounded = move.below;
        }
        return move;
    }
    PhysicsWorld3D world;
    CharacterSettings settings;
    bool grounded = false;
};

TEST_F(Level, StandsOnTheFloorGroundedWithoutSinking) {
    Vec3 c{0, 1.5f, 0};
    CharacterMove m = Walk(c, {0, -10, 0}, 60);
    EXPECT_TRUE(m.below);
    EXPECT_NEAR(c.y, 1.0f, 0.03f);
    EXPECT_GE(c.y, 1.0f) << "never inside the floor";
    EXPECT_NEAR(m.groundNormal.y, 1.0f, 1e-3f);
}

TEST_F(Level, WalkingDiagonallyIntoAWallSlidesAlongIt) {
    Box({0, 2, 5.5f}, {40, 4, 1});  // a wall whose near face is z = 5
    Vec3 c{0, 1.0f, 0};
    CharacterMove m = Walk(c, {5, -1, 5}, 120);
    EXPECT_TRUE(m.sides);
    EXPECT_LE(c.z, 4.5f + 1e-3f) << "the capsule's front stays off the wall";
    EXPECT_NEAR(c.z, 4.5f, 0.05f);
    EXPECT_GT(c.x, 9.0f) << "the motion along the wall goes on";
    EXPECT_TRUE(m.below) << "and the floor still holds it";
}

TEST_F(Level, NeverPassesThroughAThinWallAt200UnitsPerSecond) {
    Box({0, 10, 10.1f}, {400, 20, 0.2f});  // 0.2 thick, near face z = 10, no way round or over
    for (Vec3 velocity : {Vec3{0, 0, 200}, Vec3{30, 0, 200}, Vec3{0, -20, 200}}) {
        Vec3 c{0, 1.0f, 0};
        Walk(c, velocity, 120);
        EXPECT_LT(c.z, 9.5f + 1e-3f) << velocity.x << "," << velocity.y << "," << velocity.z;
    }
    // Flying at it from above, as a hookshot pull does.
    Vec3 c{0, 6, 0};
    Walk(c, Vec3{0, -0.1f, 1}.Normalized() * 200.0f, 60);
    EXPECT_LT(c.z, 9.5f + 1e-3f);
}

TEST_F(Level, StepsUpToTheStepOffsetAndNoHigher) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (Case k : {Case{0.25f, true}, Case{0.45f, false}}) {
        Level::SetUp();
        ColliderId3D step = Box({0, k.stepHeight * 0.5f, 6}, {10, k.stepHeight, 4});  // from z = 4 to 8
        Vec3 c{0, 1.0f, 0};
        grounded = true;
        Walk(c, {0, -1, 4}, 120);
        if (k.climbs) {
            EXPECT_GT(c.z, 5.0f) << k.stepHeight;
            EXPECT_NEAR(c.y, 1.0f + k.stepHeight, 0.05f) << k.stepHeight;
        } else {
            EXPECT_LT(c.z, 3.6f) << k.stepHeight;
        }
        world.Destroy(step);
    }
}

TEST_F(Level, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case k : {Case{30.0f, true}, Case{60.0f, false}}) {
        // A long slab tilted about x, rising towards +z from z = 3.
        float a = k.degrees * kDegToRad;
        Quat tilt = Quat::AxisAngle({1, 0, 0}, -k.degrees);
        Vec3 centre{0, std::sin(a) * 10.0f - std::cos(a) * 0.5f, 3 + std::cos(a) * 10.0f + std::sin(a) * 0.5f};
        ColliderId3D ramp = Box(centre, {10, 1, 20}, tilt);
        Vec3 c{0, 1.0f, 0};
        grounded = true;
        Walk(c, {0, -5, 6}, 180);
        if (k.climbs)
            EXPECT_GT(c.y, 3.0f) << k.degrees;
        else
            EXPECT_LT(c.y, 1.8f) << k.degrees;
        world.Destroy(ramp);
    }
}

TEST_F(Level, AJumpIntoACeilingStopsUnderIt) {
    Box({0, 3.5f, 0}, {10, 1, 10});  // underside at y = 3
    Vec3 c{0, 1.0f, 0};
    CharacterMove m = Walk(c, {0, 30, 0}, 30);
    EXPECT_TRUE(m.above);
    EXPECT_LE(c.y, 2.0f + 1e-3f);
    EXPECT_NEAR(c.y, 2.0f, 0.05f);
}

TEST_F(Level, ACapsuleStartedInsideABoxIsPushedOut) {
    Box({0, 1, 0.8f}, {4, 2, 1});  // overlaps the capsule at the origin by 0.2
    Vec3 c{0, 1.0f, 0};
    Walk(c, {0, -1, 0}, 5);
    EXPECT_LT(c.z, 0.3f - 0.5f + 0.05f);
}

}  // namespace
}  // namespace ms
