/*
 * Checks that a camera shake moves the picture through the camera's view offset and leaves the
 * camera's transform untouched. A shake is started with a strength and a length in seconds, the
 * engine steps advance it, and the kit system drops it from its list once it is over. The tests
 * follow the offset and that list through single, overlapping, empty and interrupted shakes.
 */
#include <gtest/gtest.h>

#include "platform/kit/CameraShake.h"
#include "platform/kit/KitSystem.h"
#include "platform/render/Camera.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

using namespace ms::kit;

Camera& MainCamera(TestEngine& t, Vec3 position) {
    Entity& e = t.scene().CreateEntity("Main Camera");
    e.tag = "MainCamera";
    e.transform().SetPosition(position);
    return e.AddComponent<Camera>();
}

TEST(CameraShake, ShakesTheViewNotTheTransformAndComesBackExactly) {
    TestEngine t;
    Camera& camera = MainCamera(t, {1.25f, -3.5f, -10});
    const Mat4 before = camera.View().worldToCamera;
    // At 60 steps a second, 0.05 seconds are three frames; the two steps after the loop lie past
    // the end.
    CameraShake::Shake(t.engine(), 0.6f, 0.05f);
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        t.Step();
        const float length = camera.viewOffset.Length();
        // One frame with an offset is enough, since the last of the three may already be at rest.
        moved |= length > 0.0f;
        EXPECT_LE(length, 0.6f + 1e-5f);
        EXPECT_EQ(camera.transform().position(), (Vec3{1.25f, -3.5f, -10}));
    }
    EXPECT_TRUE(moved);
    t.Step(2);
    EXPECT_EQ(camera.viewOffset, Vec3{});
    const Mat4 after = camera.View().worldToCamera;
    // Compared bit for bit in value: an offset added to the position and taken off again could
    // leave a rounding error behind.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(after.m[c][r], before.m[c][r]);
    EXPECT_EQ(KitSystem::Of(t.engine()).shakes().shakeCount(), 0u);
}

TEST(CameraShake, OverlappingShakesTakeTheStrongestAndEndWithTheLast) {
    TestEngine t;
    Camera& camera = MainCamera(t, {0, 0, -10});
    CameraShake::Shake(t.engine(), 0.3f, 0.5f);
    t.Step();
    CameraShake::Shake(t.engine(), 3.0f, 0.1f);
    t.Step();
    // The strong one decides (it has more left than the weak one's 0.3): never the sum.
    EXPECT_GT(camera.viewOffset.Length(), 0.3f);
    EXPECT_LE(camera.viewOffset.Length(), 3.0f + 1e-5f);
    // About 0.18 seconds have passed since the weak shake began: the strong one is over, and the
    // weak one runs until 0.5.
    t.StepSeconds(0.15f);
    EXPECT_LE(camera.viewOffset.Length(), 0.3f + 1e-5f);
    EXPECT_GT(camera.viewOffset.Length(), 0.0f);
    t.StepSeconds(0.4f);
    EXPECT_EQ(camera.viewOffset, Vec3{});
}

TEST(CameraShake, NothingHappensForEmptyShakesAndTheSceneEndsThem) {
    TestEngine t;
    Camera& camera = MainCamera(t, {0, 0, -10});
    // NaN needs its own case because comparisons with it are false, so a plain test for "zero or
    // less" lets it through. It would then show in the offset, as NaN is not even equal to itself.
    for (auto [intensity, seconds] : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {-1.0f, 1.0f}, {NAN, 1.0f}}) {
        CameraShake::Shake(t.engine(), intensity, seconds);
        t.Step();
        EXPECT_EQ(camera.viewOffset, Vec3{});
    }
    // Ten seconds long, so the shake is still running when the next scene replaces this one.
    CameraShake::Shake(t.engine(), 1.0f, 10.0f);
    t.Step();
    t.engine().RegisterScene("Next", [](Scene& s) { s.CreateEntity("Empty"); });
    t.engine().LoadScene("Next");
    t.Step();
    EXPECT_EQ(KitSystem::Of(t.engine()).shakes().shakeCount(), 0u);
}

TEST(CameraShake, WithoutAMainCameraNothingIsShaken) {
    TestEngine t;
    CameraShake::Shake(t.engine(), 1.0f, 1.0f);
    t.Step();
    // The shake is dropped rather than kept waiting for a camera to turn up.
    EXPECT_EQ(KitSystem::Of(t.engine()).shakes().shakeCount(), 0u);
}

}  // namespace
}  // namespace ms::test
