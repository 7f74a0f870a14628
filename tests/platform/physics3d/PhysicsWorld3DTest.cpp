/*
 * Tests the physics world directly, without entities or an engine: colliders are created from
 * definitions, addressed by handles and queried with rays and capsule sweeps. Queries work
 * straight after creation, while falling bodies need repeated steps. The expected numbers follow
 * from the box sizes, which are full extents and not halves.
 */
#include "platform/physics3d/PhysicsWorld3D.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

// Unless told otherwise the box is static and on layer 0, so a test names a layer or kind just
// where it matters.
ColliderId3D AddBox(PhysicsWorld3D& world, Vec3 center, Vec3 size, int layer = 0,
                    ColliderKind3D kind = ColliderKind3D::Static) {
    ColliderDef3D def;
    def.shape = BoxShape3D{size};
    def.position = center;
    def.layer = layer;
    def.kind = kind;
    return world.Create(def);
}

TEST(PhysicsWorld3D, ARayHitsTheNearestFaceWithItsPointNormalAndDistance) {
    PhysicsWorld3D world;
    ColliderId3D near = AddBox(world, {0, 0, 10}, {2, 2, 2});
    AddBox(world, {0, 0, 20}, {2, 2, 2});
    // The near box is 2 deep around z = 10, so its face is at 9, and the normal points back along
    // the ray.
    auto hit = world.RayCast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_NEAR(hit->point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST(PhysicsWorld3D, UnlimitedRaysReachFarAndLimitedOnesStopAtTheirLength) {
    PhysicsWorld3D world;
    AddBox(world, {0, 0, 0}, {1, 1, 1});  // keeps the world's bounds around the origin as well
    AddBox(world, {0, 0, 5000}, {10, 10, 10});
    struct Case {
        float length;
        bool hits;
    };
    // The far box's near face is at 5000 - 5 = 4995 and the ray starts at z = 1, so the hit is
    // 4994 away. A length of 5000 reaches it, while 4990 ends at z = 4991.
    for (Case c : {Case{PhysicsWorld3D::kUnlimited, true}, Case{5000.0f, true}, Case{4990.0f, false}}) {
        auto hit = world.RayCast({0, 0, 1}, {0, 0, 1}, c.length);
        EXPECT_EQ(hit.has_value(), c.hits) << c.length;
        if (hit) {
            EXPECT_NEAR(hit->point.z, 4995.0f, 0.01f) << "the far point is placed exactly";
        }
    }
}

TEST(PhysicsWorld3D, RaysSeeOnlyTheirMaskAndLeaveColliderTheyStartIn) {
    PhysicsWorld3D world;
    ColliderId3D around = AddBox(world, {0, 0, 0}, {4, 4, 4});
    ColliderId3D ignored = AddBox(world, {0, 0, 6}, {1, 1, 1}, kIgnoreRaycastLayer);
    ColliderId3D layer5 = AddBox(world, {0, 0, 8}, {1, 1, 1}, 5);
    ColliderId3D plain = AddBox(world, {0, 0, 10}, {1, 1, 1}, 0);
    auto hit = world.RayCast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, layer5) << "the box around the origin and the Ignore Raycast layer are passed";
    // The first box is on layer 0 too, yet it is still passed because the ray starts inside it, so
    // the box at z = 10 is the answer.
    hit = world.RayCast({0, 0, 0}, {0, 0, 1}, PhysicsWorld3D::kUnlimited, LayerBit(0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, plain);
    hit = world.RayCast({0, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, around) << "from outside the first box is hit";
    (void)ignored;
}

TEST(PhysicsWorld3D, ADestroyedHandleStaysInvalidWhenItsSlotIsReused) {
    PhysicsWorld3D world;
    ColliderId3D a = AddBox(world, {0, 0, 5}, {1, 1, 1});
    world.Destroy(a);
    ColliderId3D b = AddBox(world, {0, 0, 5}, {1, 1, 1});
    // The slot is the same, so the index alone cannot tell the two handles apart, and validity
    // must rest on more than that.
    EXPECT_EQ(a.index, b.index);
    EXPECT_FALSE(world.IsValid(a));
    EXPECT_TRUE(world.IsValid(b));
    world.Destroy(a);  // ignored
    EXPECT_TRUE(world.IsValid(b));
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST(PhysicsWorld3D, ABadShapeIsNamed) {
    EXPECT_FALSE(ShapeProblem3D(BoxShape3D{{1, 0, 1}}).empty());
    EXPECT_FALSE(ShapeProblem3D(SphereShape3D{-1}).empty());
    // A capsule of radius 1 needs a height of at least 2 for its two round ends. The mesh below
    // has one vertex, so its index 1 points at nothing.
    EXPECT_FALSE(ShapeProblem3D(CapsuleShape3D{1, 1}).empty());
    EXPECT_FALSE(ShapeProblem3D(MeshShape3D{{{0, 0, 0}}, {0, 0, 1}}).empty());
    EXPECT_TRUE(ShapeProblem3D(CapsuleShape3D{0.5f, 2}).empty());
}

TEST(PhysicsWorld3D, ADynamicBoxFallsOntoTheFloorAndRestsThere) {
    PhysicsWorld3D world;
    AddBox(world, {0, -0.5f, 0}, {20, 1, 20});
    ColliderId3D box = AddBox(world, {0, 5, 0}, {1, 1, 1}, 0, ColliderKind3D::Dynamic);
    // 200 steps of 0.02 s are 4 s. The floor's top is at 0, so a box of height 1 rests with its
    // centre at 0.5.
    for (int i = 0; i < 200; ++i) world.Step(0.02f);
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.05f);
    EXPECT_NEAR(world.Velocity(box).y, 0.0f, 0.05f);
}

TEST(PhysicsWorld3D, LayersThatDoNotCollideFallThroughEachOther) {
    PhysicsWorld3D world;
    AddBox(world, {0, -0.5f, 0}, {20, 1, 20}, 3);
    ColliderId3D box = AddBox(world, {0, 2, 0}, {1, 1, 1}, 4, ColliderKind3D::Dynamic);
    world.SetLayersCollide(3, 4, false);
    for (int i = 0; i < 100; ++i) world.Step(0.02f);
    // Had the floor held it, the box would stop near 0.5. Below -2 it has passed the whole floor,
    // which ends at -1.
    EXPECT_LT(world.Position(box).y, -2.0f);
}

TEST(PhysicsWorld3D, AMeshColliderStopsRaysAndSweeps) {
    PhysicsWorld3D world;
    MeshShape3D ramp{{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3}};
    ColliderDef3D def;
    def.shape = ramp;
    ColliderId3D floor = world.Create(def);
    // The point x = 1, z = 1 lies on the diagonal the two triangles share, so the ray must not
    // slip through between them.
    auto hit = world.RayCast({1, 10, 1}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    // The capsule is 2 high, so its centre stops 1 above the floor, after 4 of the 10 units of the
    // sweep.
    auto sweep = world.SweepCapsule({0, 5, 0}, {0, -5, 0}, {0.5f, 2}, kAllLayers);
    ASSERT_TRUE(sweep);
    EXPECT_NEAR(sweep->distance, 4.0f, 0.01f) << "the capsule's bottom stops on the floor";
}

}  // namespace
}  // namespace ms
