/*
 * Raises OnShoot on a gun arm by hand and checks what the Testing behaviour puts into the scene in
 * answer: a camera shake, a tracer, a muzzle flash and a shell. The arm is disabled, so the shots
 * come from the tests alone. Set-up builds the scene and runs one frame, which is when the
 * subscription must be in place. After that the tests read the scene straight after Shoot, without
 * stepping, so the effects have to be made inside the raise itself; only the camera's movement
 * needs further frames.
 */
#include "effects/Testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/WeaponTracer.h"
#include "match/PlayerAimWeapon.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/KitSystem.h"
#include "platform/kit/MuzzleFlash.h"
#include "platform/kit/ShellSpawner.h"
#include "platform/kit/WorldMesh.h"
#include "platform/render/Camera.h"
#include "tests/support/Harness.h"

namespace ms::effects {
namespace {

// A gun arm that nothing aims (disabled: it needs no skeleton), the effects behaviour that follows it, a
// main camera to shake and the asset table with the tracer's material.
constexpr const char* kScene = R"([
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 20}]},
  {"name": "Assets", "components": [{"type": "GameAssets", "tracerMaterial": "art/effects/tracer"}]},
  {"name": "Arm", "components": [{"type": "PlayerAimWeapon", "enabled": false}]},
  {"name": "Effects", "components": [{"type": "Testing", "playerAimWeapon": "Arm#PlayerAimWeapon"}]}
])";

class TestingTest : public ::testing::Test {
protected:
    ms::test::TestEngine t;
    match::PlayerAimWeapon* arm = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        t.BuildAll(kScene);
        arm = t.Find("Arm").GetComponent<match::PlayerAimWeapon>();
        camera = t.Find("Main Camera").GetComponent<Camera>();
        t.Step();
        // A fatal failure in SetUp keeps the test body from running. The count must be exactly
        // one, as a second subscription would double every effect counted below.
        ASSERT_EQ(arm->OnShoot.HandlerCount(), 1u) << "subscribed before its first frame";
    }
    void Shoot(Vec3 muzzle, Vec3 target, Vec3 shell) { arm->OnShoot.Raise(arm, {muzzle, target, shell}); }
    std::vector<WeaponTracer*> Tracers() { return t.scene().FindAll<WeaponTracer>(); }
    std::vector<kit::MuzzleFlash*> Flashes() { return t.scene().FindAll<kit::MuzzleFlash>(); }
    // Null until a spawner exists, so a test that dereferences the result has to shoot first.
    const kit::ShellSpawner* Shells() {
        auto all = t.scene().FindAll<kit::ShellSpawner>();
        return all.empty() ? nullptr : all.front();
    }
    size_t Shakes() { return kit::KitSystem::Of(t.engine()).shakes().shakeCount(); }
    /// Where the root entity named `name` first stands among the scene's roots.
    long RootIndex(const std::string& name) {
        // The position among the roots stands in for the order of creation, which the ordering
        // test depends on.
        std::vector<Entity*> roots = t.scene().roots();
        auto it = std::find_if(roots.begin(), roots.end(), [&](Entity* e) { return e->name == name; });
        return it == roots.end() ? -1 : it - roots.begin();
    }
};

TEST_F(TestingTest, AShotAlongPlusXDrawsATracerAlongPlusXAndThrowsTheShellTowardsPlusY) {
    Shoot({1, 2, 0}, {31, 2, 0}, {0, 2.5f, 0});
    ASSERT_EQ(Tracers().size(), 1u);
    const WeaponTracer& tracer = *Tracers()[0];
    EXPECT_EQ(tracer.shootDir, (Vec3{1, 0, 0}));
    // The quad is centred between muzzle and target: x = (1 + 31) / 2 = 16, and its height is the
    // distance, 31 - 1 = 30.
    EXPECT_EQ(tracer.worldMesh->transform().position(), (Vec3{16, 2, 0}));
    EXPECT_FLOAT_EQ(tracer.worldMesh->height, 30.0f);
    ASSERT_NE(Shells(), nullptr);
    ASSERT_EQ(Shells()->shellCount(), 1);
    const kit::ShellSpawner::Shell& shell = Shells()->shells().back();
    EXPECT_EQ(shell.position, (Vec3{0, 2.5f, 0})) << "from the arm's shell port";
    // Normalising leaves the throwing speed open, so only the direction is pinned.
    EXPECT_NEAR(shell.velocity.Normalized().y, 1.0f, 1e-5f);
    ASSERT_EQ(Flashes().size(), 1u);
    EXPECT_EQ(Flashes()[0]->transform().position(), (Vec3{1, 2, 0})) << "at the muzzle";
}

TEST_F(TestingTest, TheShellTurnsNinetyDegreesLeftOfEveryShot) {
    struct Row {
        // Ninety degrees to the left turns (x, y) into (-y, x), so a shot along (0, 1) throws its
        // shell along (-1, 0).
        const char* name;
        Vec3 shot, shell;
    } rows[] = {{"+x", {1, 0, 0}, {0, 1, 0}}, {"-x", {-1, 0, 0}, {0, -1, 0}}, {"+y", {0, 1, 0}, {-1, 0, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Shoot({0, 0, 0}, row.shot * 25.0f, {0, 0, 0});
        // No frame runs between the rows, so earlier shells and tracers are still there and back()
        // has to be the newest one.
        const Vec3 direction = Shells()->shells().back().velocity.Normalized();
        EXPECT_NEAR(Distance(direction, row.shell), 0.0f, 1e-5f);
        EXPECT_EQ(Tracers().back()->shootDir, row.shot);
    }
}

TEST_F(TestingTest, EachShotGivesExactlyOneShakeTracerFlashAndShellInThatOrder) {
    Shoot({0, 0, 0}, {20, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Shakes(), 1u);
    EXPECT_EQ(Tracers().size(), 1u);
    EXPECT_EQ(Flashes().size(), 1u);
    EXPECT_EQ(Shells()->shellCount(), 1);
    // The tracer's entity is made before the flash's, and the flash's before the scene's shell spawner.
    EXPECT_LT(RootIndex("Weapon Tracer"), RootIndex("Muzzle Flash"));
    EXPECT_LT(RootIndex("Muzzle Flash"), RootIndex(Shells()->entity().name));
    Shoot({0, 5, 0}, {20, 5, 0}, {0, 5, 0});
    EXPECT_EQ(Shakes(), 2u);
    EXPECT_EQ(Tracers().size(), 2u);
    EXPECT_EQ(Flashes().size(), 2u);
    // Both shells are counted on the first spawner found, so the second shot must reuse it and not
    // make another.
    EXPECT_EQ(Shells()->shellCount(), 2);
}

TEST_F(TestingTest, TheShakeComesFirstAndAFailedTracerStopsTheFlashAndTheShell) {
    // Without the material the tracer cannot be made. Shoot still returns normally, so the failure
    // must not escape from Raise: it ends the handler's remaining steps and turns up in the log.
    GameAssets::i().tracerMaterial = {};
    Shoot({0, 0, 0}, {20, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Shakes(), 1u) << "shaken before the tracer was tried";
    EXPECT_TRUE(Tracers().empty());
    EXPECT_TRUE(Flashes().empty());
    EXPECT_TRUE(Shells() == nullptr || Shells()->shellCount() == 0);
    EXPECT_TRUE(t.log().Contains("tracerMaterial")) << "the missing material is reported";
}

TEST_F(TestingTest, TheCameraShakesByPointSixForFiveHundredthsOfASecond) {
    Shoot({0, 0, 0}, {20, 0, 0}, {0, 0, 0});
    t.Step();
    // Only the length of the offset is checked, which leaves the direction of the shake free.
    EXPECT_NEAR(camera->viewOffset.Length(), 0.6f, 1e-4f);
    // A tenth of a second is twice the shake's length, so it has surely run out and must also have
    // left the list of shakes.
    t.StepSeconds(0.1f);
    EXPECT_EQ(camera->viewOffset, (Vec3{})) << "and is back in place once the shake is over";
    EXPECT_EQ(Shakes(), 0u);
}

}  // namespace
}  // namespace ms::effects
