/*
 * Checks where ejected shells start and which way they fly, at three levels. The pure calculation
 * ShellOf is tried with fixed turns, then ThrowShell is called directly to see its random turn in
 * the scene's ShellSpawner, and last a CharacterAim_Base fires so that its OnShoot event drives
 * the whole chain. Directions are compared as angles, because the turn varies from shell to shell.
 */
#include "effects/MeshParticleSystem_Testing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/CharacterAim_Base.h"
#include "platform/core/Entity.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/ShellSpawner.h"
#include "tests/support/Harness.h"

namespace ms::effects {
namespace {

/// Degrees between two directions in the x-y plane.
float DegreesBetween(Vec3 a, Vec3 b) {
    // Folding the difference keeps it right across the 0/360 seam: 350 and 10 differ by 340, which
    // folds to -20 and gives 20 degrees.
    return std::abs(std::remainder(kit::AngleOfVector(a) - kit::AngleOfVector(b), 360.0f));
}

TEST(MeshParticleSystem_Testing, TheShellStartsEightUnitsBehindTheMuzzleAndFliesToTheUpperSide) {
    const Vec3 muzzle{5, 2, 0};
    struct Row {
        const char* name;
        Vec3 shot;       // from the muzzle
        Vec3 start;      // expected, from the muzzle
        Vec3 direction;  // expected at a turn of 90 degrees
    } rows[] = {
        {"right", {20, 0, 0}, {-8, 0, 0}, {0, 1, 0}},
        {"left", {-20, 0, 0}, {8, 0, 0}, {0, 1, 0}},
        {"up", {0, 20, 0}, {0, -8, 0}, {-1, 0, 0}},
        {"down", {0, -20, 0}, {0, 8, 0}, {1, 0, 0}},
    };
    // A shot to the right at 0 degrees turns by +90 to point up, but one to the left at 180 must
    // turn by -90 to reach the same 90, so that shells do not drop to the lower side.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (float turn : {85.0f, 90.0f, 95.0f}) {
            SCOPED_TRACE(turn);
            const auto shell = MeshParticleSystem_Testing::ShellOf(muzzle, muzzle + row.shot, turn);
            EXPECT_NEAR(Distance(shell.position, muzzle + row.start), 0.0f, 1e-4f);
            EXPECT_NEAR(shell.direction.Length(), 1.0f, 1e-5f);
            // A turn of 85 or 95 must land 5 degrees from the perpendicular. Only the size is
            // compared, since the side it falls on depends on which way the shot turns.
            EXPECT_NEAR(DegreesBetween(shell.direction, row.direction), std::abs(turn - 90.0f), 1e-3f);
        }
    }
}

TEST(MeshParticleSystem_Testing, ThrownShellsGoThroughTheScenesShellSpawnerWithinFiveDegreesOfThePerpendicular) {
    ms::test::TestEngine t;
    Entity& e = t.Build(R"({"name": "Shells", "components": [{"type": "MeshParticleSystem_Testing"}]})");
    auto& testing = *e.GetComponent<MeshParticleSystem_Testing>();
    t.Step();
    // Starting values outside the expected range, so the first shell replaces both.
    float smallest = 360.0f, largest = 0.0f;
    for (int i = 0; i < 40; ++i) testing.ThrowShell({0, 0, 0}, {-30, 0, 0});
    const kit::ShellSpawner& spawner = kit::ShellSpawner::Instance(t.engine());
    ASSERT_EQ(spawner.shellCount(), 40);
    // No frame has run since the throws, so the shells are still at their starting positions. The
    // shot goes left, which puts "behind the muzzle" at x = +8.
    for (const kit::ShellSpawner::Shell& shell : spawner.shells()) {
        EXPECT_NEAR(Distance(shell.position, {8, 0, 0}), 0.0f, 1e-4f) << "8 units to the right of the muzzle";
        const float off = DegreesBetween(shell.velocity, {0, 1, 0});
        EXPECT_LE(off, 5.0f + 1e-3f) << "heading up";
        smallest = std::min(smallest, off);
        largest = std::max(largest, off);
    }
    // A turn drawn once and reused would give all 40 shells the same deviation, and a difference
    // of 0.
    EXPECT_GT(largest - smallest, 1.0f) << "the turn is drawn anew for each shell";
}

TEST(MeshParticleSystem_Testing, EachShotOfTheAimingCharacterThrowsOneShellFromBehindItsMuzzle) {
    ms::test::TestEngine t;
    Entity& marine = t.Build(R"({"name": "Marine", "components": [{"type": "CharacterAim_Base"}],
        "children": [{"name": "Body", "components": [
          {"type": "MeshFilter"}, {"type": "MeshRenderer", "material": "bodyparts/marine.png"}]}]})");
    t.Build(R"({"name": "Shells", "components": [
        {"type": "MeshParticleSystem_Testing", "characterAimHandler": "Marine#CharacterAim_Base"}]})");
    auto& aim = marine.Require<characters::CharacterAim_Base>();
    std::vector<characters::CharacterAim_Base::OnShootEventArgs> shots;
    // Records what the character itself reports, so the expected shell position below comes from
    // the event's own muzzle and target.
    aim.OnShoot.Subscribe(aim, [&](characters::CharacterAim_Base*, const auto& e) { shots.push_back(e); });
    t.Step();
    aim.ShootTarget({-60, 0, 0});
    ASSERT_EQ(shots.size(), 1u);
    const kit::ShellSpawner& spawner = kit::ShellSpawner::Instance(t.engine());
    ASSERT_EQ(spawner.shellCount(), 1);
    const Vec3 shootDir = (shots[0].shootPosition - shots[0].gunEndPointPosition).Normalized();
    EXPECT_NEAR(Distance(spawner.shells()[0].position, shots[0].gunEndPointPosition - shootDir * 8.0f), 0.0f, 1e-3f);
    EXPECT_LE(DegreesBetween(spawner.shells()[0].velocity, {0, 1, 0}), 5.0f + 1e-3f) << "a shot to the left";
    t.StepSeconds(1.0f);
    aim.ShootTarget({0, 60, 0});
    ASSERT_EQ(shots.size(), 2u);
    // The first shell still counts a second later, so the new one is at index 1.
    ASSERT_EQ(spawner.shellCount(), 2);
    EXPECT_LE(DegreesBetween(spawner.shells()[1].velocity, {-1, 0, 0}), 5.0f + 1e-3f) << "a shot straight up";
}

}  // namespace
}  // namespace ms::effects
