#include <gtest/gtest.h>

#include <cmath>

#include "platform/bodyparts/CompositeWeapon.h"
#include "platform/bodyparts/UnitAnimation.h"
#include "tests/platform/bodyparts/TestUnits.h"

namespace ms {
namespace {

// The unit stands at (-20, 30): the weapon has to work in world space, not in the unit's own.
struct Weapon : ::testing::Test {
    std::shared_ptr<UnitLibrary> lib = test::TestUnits();
    UnitSkeleton skeleton{lib, 1.0f, [](Vec3 p) { return p + Vec3{-20, 30, 0}; }, {}};
    UnitAnimation animation{skeleton};
    CompositeWeapon weapon{skeleton, lib->Animation("AimRight"), lib->Animation("AimLeft"),
                           lib->Animation("ShootRight"), lib->Animation("ShootLeft")};
    int muzzle = lib->Part("MuzzleFlash");
    int body = lib->Part("Body");
    const Vec3 pivot{-20, 35, 0};

    void SetUp() override {
        animation.PlayAnimType(lib->Type("Idle"), Direction8::Down);
        weapon.Activate();
    }
};

TEST_F(Weapon, ChoosesTheSideOfTheTargetAndPointsTheMuzzleAtIt) {
    struct Case {
        Vec3 target;
        bool right;
    };
    const Case cases[] = {
        {{0, 35, 0}, true},    {{-20, 80, 0}, true},   {{-20, -10, 0}, true},  // straight up or down: right
        {{40, 100, 0}, true},  {{-19.9f, 0, 0}, true}, {{-80, 35, 0}, false},
        {{-21, 90, 0}, false}, {{-60, -40, 0}, false}, {{-25, 36, 0}, false},
    };
    for (const Case& c : cases) {
        weapon.SetAimTarget(c.target);
        skeleton.Advance(0.0f);
        EXPECT_EQ(weapon.IsAimingRight(), c.right) << c.target.x << ", " << c.target.y;
        EXPECT_EQ(skeleton.BodyPartAnimation(muzzle)->name, c.right ? "AimRight" : "AimLeft");
        // The muzzle lies on the line from the pivot to the target, on the target's side of the pivot.
        Vec3 m = skeleton.BodyPartWorldPosition(muzzle) - pivot;
        Vec3 t = c.target - pivot;
        EXPECT_NEAR(m.x * t.y - m.y * t.x, 0.0f, 1e-3f * t.Length()) << c.target.x << ", " << c.target.y;
        EXPECT_GT(Dot(m, t), 0.0f);
        EXPECT_NEAR(m.Length(), 7.0f, 1e-4f);
    }
    EXPECT_EQ(skeleton.BodyPartAnimation(body)->name, "Idle_Down");  // the body is not the weapon's
}

TEST_F(Weapon, AimedUpwardsTheWeaponIsDrawnBehindTheBody) {
    weapon.SetAimTarget({-10, 35, 0});
    skeleton.Advance(0.0f);
    EXPECT_GT(skeleton.mesh()->vertices.back().x, -1.0f);  // the weapon's hand is the last quad, on top
    weapon.SetAimTarget({-20, 90, 0});
    skeleton.Advance(0.0f);
    // Now the body and head come last: the weapon parts went to the back.
    const Mesh& mesh = *skeleton.mesh();
    EXPECT_NEAR(mesh.vertices.back().y, 9.5f, 1e-5f);  // the head's upper-left corner
}

TEST_F(Weapon, AShotPlaysTheShootAnimationOfItsSideThenAimsAgainAndReportsCompletionOnce) {
    int completed = 0;
    weapon.Shoot({-60, 35, 0}, [&] { ++completed; });
    EXPECT_TRUE(weapon.IsShooting());
    skeleton.Advance(0.0f);
    EXPECT_EQ(skeleton.BodyPartAnimation(muzzle)->name, "ShootLeft");
    EXPECT_EQ(skeleton.mesh()->vertices.size(), 7u * 4u);  // body, head, feet, and hand, weapon and flash
    // A target that crosses over during the shot does not switch the shot's side.
    weapon.SetAimTarget({10, 35, 0});
    skeleton.Advance(0.2f);
    EXPECT_EQ(skeleton.BodyPartAnimation(muzzle)->name, "ShootLeft");
    skeleton.Advance(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(weapon.IsShooting());
    EXPECT_EQ(skeleton.BodyPartAnimation(muzzle)->name, "AimRight");
    skeleton.Advance(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(Weapon, ANewShotReplacesTheRunningOneAndAWeaponChangeEndsIt) {
    int first = 0, second = 0;
    weapon.Shoot({10, 35, 0}, [&] { ++first; });
    skeleton.Advance(0.1f);
    weapon.Shoot({10, 40, 0}, [&] { ++second; });
    skeleton.Advance(0.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    int third = 0;
    weapon.Shoot({10, 35, 0}, [&] { ++third; });
    // Swapping the weapon mid-shot must not leave its owner waiting for a completion forever.
    weapon.SetAnimations(lib->Animation("AimLeft"), lib->Animation("AimLeft"), lib->Animation("ShootLeft"),
                         lib->Animation("ShootLeft"));
    EXPECT_EQ(third, 1);
    EXPECT_FALSE(weapon.IsShooting());
    weapon.Deactivate();
    EXPECT_FALSE(skeleton.IsBodyPartReplaced(muzzle));  // back on the main play, which has no muzzle
    EXPECT_EQ(skeleton.BodyPartWorldPosition(muzzle), (Vec3{-20, 30, 0}));
    EXPECT_EQ(skeleton.BodyPartAnimation(lib->Part("HandR"))->name, "Idle_Down");
}

}  // namespace
}  // namespace ms
