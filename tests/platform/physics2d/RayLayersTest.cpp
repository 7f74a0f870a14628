// Rays walk trees of their own, one per layer: whatever moves, turns off, changes layer or kind must be
// where the ray looks for it at once.

#include <gtest/gtest.h>

#include <optional>

#include "platform/physics2d/PhysicsWorld.h"

namespace ms {
namespace {

struct RayLayers : ::testing::Test {
    PhysicsWorld world{{0.0f, 0.0f}};
    ColliderId Box(BodyType type, Vec2 at, int layer = 0, bool trigger = false) {
        BodyId body = world.CreateBody({.type = type, .position = at, .gravityScale = 0.0f});
        return world.CreateCollider(body, {.shape = BoxShape{.size = {1, 1}}, .isTrigger = trigger, .layer = layer});
    }
    /// What a ray straight down from (x, 10) meets first.
    std::optional<ColliderId> Down(float x, LayerMask mask = kDefaultRaycastLayers) {
        std::optional<QueryHit> hit = world.RayCast({x, 10}, {0, -1}, 20, mask);
        return hit ? std::optional<ColliderId>(hit->collider) : std::nullopt;
    }
};

TEST_F(RayLayers, ARayFindsCollidersWhereverTheyAreNow) {
    ColliderId box = Box(BodyType::Dynamic, {0, 0});
    EXPECT_EQ(Down(0), box);
    world.SetPose(world.BodyOf(box), {5, 0}, 0);
    EXPECT_FALSE(Down(0)) << "teleported away";
    EXPECT_EQ(Down(5), box);
    world.SetVelocity(world.BodyOf(box), {-5, 0});
    for (int i = 0; i < 10; ++i) world.Step(0.1f);  // 5 units to the left, back over x = 0
    EXPECT_FALSE(Down(5));
    EXPECT_EQ(Down(0), box);
    world.SetShape(box, BoxShape{.size = {1, 1}, .center = {3, 0}});
    EXPECT_EQ(Down(3), box) << "a new shape in place";
    EXPECT_FALSE(Down(0));
}

TEST_F(RayLayers, ARayMissesWhatIsOffATriggerOrOnAnotherLayer) {
    ColliderId box = Box(BodyType::Static, {0, 0});
    world.SetEnabled(box, false);
    EXPECT_FALSE(Down(0));
    world.SetEnabled(box, true);
    EXPECT_EQ(Down(0), box);
    world.SetEnabled(world.BodyOf(box), false);
    EXPECT_FALSE(Down(0)) << "a disabled body";
    world.SetEnabled(world.BodyOf(box), true);
    world.SetLayer(box, 7);
    EXPECT_FALSE(Down(0, LayerBit(0)));
    EXPECT_EQ(Down(0, LayerBit(7)), box);
    world.SetTrigger(box, true);
    EXPECT_FALSE(Down(0, kAllLayers)) << "queries never see trigger areas";
    world.SetTrigger(box, false);
    EXPECT_EQ(Down(0, kAllLayers), box);
    world.DestroyCollider(box);
    EXPECT_FALSE(Down(0, kAllLayers));
    // The freed slot goes to a new collider on another layer, elsewhere.
    ColliderId next = Box(BodyType::Static, {2, 0}, 3);
    EXPECT_FALSE(Down(0, kAllLayers));
    EXPECT_EQ(Down(2, LayerBit(3)), next);
}

TEST_F(RayLayers, TheNearestHitAcrossLayersWinsAndTiesGoToTheFirstMade) {
    // Layer 4 holds many boxes, layer 6 one: the small tree is walked first, yet the nearer box of the
    // big one still wins; at equal distance the box made first does, whatever its layer.
    for (int i = 0; i < 40; ++i) Box(BodyType::Static, {static_cast<float>(i) * 2.0f + 10.0f, 0}, 4);
    ColliderId high = Box(BodyType::Static, {0, 3}, 4);
    ColliderId low = Box(BodyType::Static, {0, 0}, 6);
    EXPECT_EQ(Down(0), high);
    EXPECT_EQ(Down(0, LayerBit(6)), low);
    ColliderId first = Box(BodyType::Static, {20.5f, 5}, 9);
    ColliderId second = Box(BodyType::Static, {20.5f, 5}, 1);
    EXPECT_EQ(Down(20.5f), first);
    world.DestroyCollider(first);
    EXPECT_EQ(Down(20.5f), second);
}

}  // namespace
}  // namespace ms
