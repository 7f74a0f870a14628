// Rays walk trees of their own, one per layer: whatever moves, turns off, changes layer or kind must be
// where the ray looks for it at once.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The yes-or-no ray answers as the nearest-hit ray does, along every ray of the scene, and skips what
// its caller does not take.
TEST_F(RayLayers, AYesOrNoRayAgreesWithTheNearestHit) {
    for (int i = 0; i < 30; ++i) Box(BodyType::Dynamic, {static_cast<float>(i) * 0.7f, 2}, 4);
    Box(BodyType::Static, {0, 0}, 6);
    Box(BodyType::Static, {8, -3}, 1);
    ColliderId trigger = Box(BodyType::Static, {30, 0}, 6, true);
    auto any = [](ColliderId) { return true; };
    for (float x = -2.0f; x <= 32.0f; x += 0.25f)
        for (LayerMask mask : {kDefaultRaycastLayers, LayerBit(4), LayerBit(1) | LayerBit(6), LayerBit(9)})
            EXPECT_EQ(world.RayHitsAny({x, 10}, {0, -1}, 20, mask, any), Down(x, mask).has_value())
                << "x " << x << " mask " << mask;
    EXPECT_FALSE(world.RayHitsAny({30, 10}, {0, -1}, 20, kAllLayers, any)) << "no trigger areas: " << trigger.index;
    EXPECT_FALSE(world.RayHitsAny({0, 10}, {0, -1}, 5, kAllLayers, any)) << "short of the boxes";
    const ColliderId above = *Down(0, LayerBit(4));
    auto notAbove = [&](ColliderId id) { return !(id == above); };
    EXPECT_FALSE(world.RayHitsAny({0, 10}, {0, -1}, 20, LayerBit(4), notAbove));
    EXPECT_TRUE(world.RayHitsAny({0, 10}, {0, -1}, 20, LayerBit(4) | LayerBit(6), notAbove))
        << "a box not taken lets the ray go on to the ground below it";
}

// Yes-or-no rays ask a grid of the static colliders before the layer trees, and skip bringing the trees up
// to date for the first rays after a step: through every change a scene can make to its ground during
// play, each short probe and each long ray answers as the nearest-hit ray does. The sweep has more rays
// than are let past the trees in a step, so both ways of answering a miss are taken.
TEST_F(RayLayers, AYesOrNoRaySeesGroundMadeMovedChangedOrRemovedDuringPlay) {
    ColliderId a = Box(BodyType::Static, {0, 0});
    ColliderId b = Box(BodyType::Static, {4, 0});
    Box(BodyType::Dynamic, {8, 0});  // no gravity: it stays over x = 8 until pushed
    ColliderId c, d;
    auto any = [](ColliderId) { return true; };
    const struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"as made", [] {}},
        {"a platform made",
         [&] {
             c = Box(BodyType::Static, {2, 0});
         }},
        {"a platform moved",
         [&] {
             world.SetPose(world.BodyOf(a), {10, 0}, 0);
         }},
        {"a platform widened",
         [&] {
             world.SetShape(b, BoxShape{.size = {3, 1}});
         }},
        {"a collider turned off", [&] { world.SetEnabled(c, false); }},
        {"a collider turned on again", [&] { world.SetEnabled(c, true); }},
        {"a body turned off", [&] { world.SetEnabled(world.BodyOf(a), false); }},
        {"a platform made a trigger", [&] { world.SetTrigger(b, true); }},
        {"a platform on another layer", [&] { world.SetLayer(c, 5); }},
        {"a platform removed, its slot reused elsewhere",
         [&] {
             world.DestroyCollider(c);
             d = Box(BodyType::Static, {6, 0}, 3);
         }},
        {"a platform made far outside the others",
         [&] {
             Box(BodyType::Static, {500, 0});
         }},
        {"a platform that starts to move",
         [&] {
             world.SetType(world.BodyOf(d), BodyType::Dynamic);
             world.SetVelocity(world.BodyOf(d), {-20, 0});
         }},
        {"its body gone", [&] { world.DestroyBody(world.BodyOf(d)); }},
    };
    std::vector<float> xs;
    for (float x = -3.0f; x <= 13.0f; x += 0.25f) xs.push_back(x);
    xs.push_back(500.0f);
    const LayerMask masks[] = {kDefaultRaycastLayers, LayerBit(3) | LayerBit(5), LayerBit(0)};
    for (const Change& change : changes) {
        change.apply();
        for (int stepped = 0; stepped < 2; ++stepped) {
            if (stepped) world.Step(0.02f);
            // All yes-or-no rays first: the nearest-hit ray brings the layer trees up to date.
            std::vector<bool> probes, rays;
            for (float x : xs)
                for (LayerMask mask : masks) {
                    probes.push_back(world.RayHitsAny({x, 0.9f}, {0, -1}, 0.5f, mask, any));
                    rays.push_back(world.RayHitsAny({x, 10}, {0, -1}, 20, mask, any));
                }
            std::size_t k = 0;
            for (float x : xs)
                for (LayerMask mask : masks) {
                    const std::string where = std::string(change.what) + (stepped ? ", stepped" : "") + ": x " +
                                              std::to_string(x) + " mask " + std::to_string(mask);
                    EXPECT_EQ(probes[k], world.RayCast({x, 0.9f}, {0, -1}, 0.5f, mask).has_value()) << where;
                    EXPECT_EQ(rays[k], Down(x, mask).has_value()) << where;
                    ++k;
                }
        }
    }
}

// Ground of very different sizes: a floor far wider than the rest (over more cells than a collider is
// listed in) and a row of small steps, each probed where it is, where it was and between.
TEST_F(RayLayers, AProbeFindsAWideFloorAndSmallStepsWhereverTheyGo) {
    BodyId floor = world.CreateBody({.type = BodyType::Static, .position = {100, 0}});
    world.CreateCollider(floor, {.shape = BoxShape{.size = {200, 1}}});
    for (int i = 0; i < 20; ++i) Box(BodyType::Static, {static_cast<float>(i) * 1.5f, 3});
    auto any = [](ColliderId) { return true; };
    auto expectAgreement = [&](const char* when) {
        std::vector<bool> probes;
        for (float x = -10.0f; x <= 240.0f; x += 0.5f)
            for (float y : {0.9f, 3.9f}) probes.push_back(world.RayHitsAny({x, y}, {0, -1}, 0.5f, kAllLayers, any));
        std::size_t k = 0;
        for (float x = -10.0f; x <= 240.0f; x += 0.5f)
            for (float y : {0.9f, 3.9f})
                EXPECT_EQ(probes[k++], world.RayCast({x, y}, {0, -1}, 0.5f, kAllLayers).has_value())
                    << when << ": x " << x << " y " << y;
    };
    expectAgreement("as made");
    world.SetPose(floor, {130, 0}, 0);
    expectAgreement("the floor moved right");
    world.Step(0.02f);
    world.SetPose(floor, {130, 3}, 0);
    expectAgreement("the floor raised to the steps");
    world.SetEnabled(floor, false);
    expectAgreement("the floor turned off");
}

}  // namespace
}  // namespace ms
