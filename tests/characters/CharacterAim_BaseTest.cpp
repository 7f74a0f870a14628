/*
 * Tests an aiming marine through its shot cycle: aiming, shooting, moving during the shot, its
 * completion and the marine's destruction. The fixture builds one marine and listens to its
 * OnShoot, recording each shot's arguments together with the muzzle's position at that moment.
 * Tests compare those records, and the names of the animations playing on single body parts, with
 * what they expect. Most expected names are looked up by type and direction in the marine's own
 * animation data, so they follow that data. Completion comes only with stepped frames, so tests
 * that need it step until the weapon is done.
 */
#include "characters/CharacterAim_Base.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

#include "platform/core/StateDump.h"
#include "tests/characters/AimFixture.h"

namespace ms::characters {
namespace {

// Records every shot of a character.
class ShotLog final : public Behaviour {
public:
    std::vector<CharacterAim_Base::OnShootEventArgs> shots;
    // Filled in step with `shots`: entry i is where the muzzle was when shot i was reported.
    // Clearing only one of the two before a shot would pair a shot with the wrong muzzle.
    std::vector<Vec3> muzzleAtShot;
};

class CharacterAimBaseTest : public test::AimScene {
protected:
    // The declaration order matters, since `aim` and `log` are initialised from `marine`, which in
    // turn needs the base class's engine.
    Entity& marine = Character("Marine", 0, 0, R"({"type": "CharacterAim_Base"})");
    CharacterAim_Base& aim = marine.Require<CharacterAim_Base>();
    ShotLog& log = marine.AddComponent<ShotLog>();

    void SetUp() override {
        aim.OnShoot.Subscribe(log, [this](CharacterAim_Base* sender, const CharacterAim_Base::OnShootEventArgs& e) {
            EXPECT_EQ(sender, &aim);
            log.shots.push_back(e);
            // Read inside the handler, because the playing attack animation can move the muzzle on
            // later frames.
            log.muzzleAtShot.push_back(aim.unitSkeleton->GetBodyPartPosition("MuzzleFlash"));
        });
        t.Step(1);
    }
    // Gives an empty name for a part that plays nothing, so a comparison fails with a message
    // instead of dereferencing null.
    std::string AnimationOf(const char* part) const {
        const SingleAnimation* a = aim.unitSkeleton->BodyPartAnimation(aim.unitSkeleton->BodyPart(part));
        return a ? a->name : "";
    }
    std::string TypeIn(const char* type, Direction8 d) const {
        return aim.GetUnitAnimation().GetAnimType(type).Get(d).name;
    }
};

TEST_F(CharacterAimBaseTest, AShotEndsAtItsTargetOrOneUnitPastTheFirstColliderOnTheWay) {
    struct Case {
        const char* what;
        Vec3 target;
        bool wall;
        Vec3 expected;
    };
    // The wall's near face is at x = 39.5 (a box of 1 centred on 40, with Box2D's skin well below 0.1).
    const Case cases[] = {
        {"nothing in the way", {60, 20, 0}, false, {60, 20, 0}},
        {"a wall in the way", {60, 4.8f, 0}, true, {40.5f, 4.8f, 0}},
        {"the target just behind the wall's face: the end lies beyond it", {39.8f, 4.8f, 0}, true, {40.5f, 4.8f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entity* wall = c.wall ? &Wall("Wall", 40, 0, 1, 60) : nullptr;
        // The new wall gets two frames in the scene before the ray is cast at it.
        t.Step(2);
        // The shots are cleared here and the muzzles at the end of the loop, so index 0 of both
        // belongs to this case.
        log.shots.clear();
        aim.ShootTarget(c.target);
        ASSERT_EQ(log.shots.size(), 1u);
        const auto& shot = log.shots[0];
        // The muzzle is read after the shot has started, and the end is flat on z = 0.
        EXPECT_NEAR(Distance(shot.gunEndPointPosition, log.muzzleAtShot[0]), 0.0f, 1e-4f);
        // A target at y 4.8 is level with the aim pivot, so the ray runs almost flat and the extra
        // unit goes nearly all into x: 39.5 + 1 = 40.5, even for the target at 39.8.
        EXPECT_NEAR(shot.shootPosition.x, c.expected.x, 0.05f);
        EXPECT_NEAR(shot.shootPosition.y, c.expected.y, 0.3f);
        EXPECT_EQ(shot.shootPosition.z, 0.0f);
        if (!c.wall) {
            // With nothing hit the end is the target itself, so exact equality holds where the
            // wall cases need a tolerance.
            EXPECT_EQ(shot.shootPosition, c.target);
        }
        log.muzzleAtShot.clear();
        if (wall) wall->Destroy();
        // Lets the shot play out and the wall go before the next case builds its own.
        t.Step(30);
    }
    EXPECT_TRUE(NoErrors());
}

// Rays pass over a collider they start in; a muzzle already inside a wall must not shoot through it.
TEST_F(CharacterAimBaseTest, AShotFromAMuzzleInsideAWallEndsOneUnitPastTheMuzzle) {
    // The box spans x 5.5 to 9.5 and y 2.8 to 6.8.
    Wall("Wall", 7.5f, 4.8f, 4, 4);  // around the muzzle, 7.5 units right of the aim pivot at (0, 4.8)
    const Vec3 target{60, 4.8f, 0};
    // Aiming first swings the weapon to the right; the muzzle is read only after the steps have
    // posed it there.
    aim.SetAimTarget(target);
    t.Step(2);
    const Vec3 muzzle = aim.unitSkeleton->GetBodyPartPosition("MuzzleFlash");
    // The box reaches 2 units either side of its centre, so a muzzle within 1 unit of 7.5 is well
    // inside in x. Without this check a changed pose could leave the muzzle outside and test the
    // ordinary ray instead.
    ASSERT_LT(std::abs(muzzle.x - 7.5f), 1.0f) << "the muzzle is inside the wall";
    aim.ShootTarget(target);
    ASSERT_EQ(log.shots.size(), 1u);
    // One unit from the muzzle towards the target, about (8.5, 4.8), on the plane z = 0; a ray
    // that missed the wall would end at x = 60.
    const Vec3 expected = Vec3{muzzle.x, muzzle.y, 0} + (target - muzzle).Normalized();
    EXPECT_LT(Distance(log.shots[0].shootPosition, expected), 0.05f);
    EXPECT_EQ(log.shots[0].shootPosition.z, 0.0f);
    EXPECT_TRUE(NoErrors());
}

TEST_F(CharacterAimBaseTest, DuringAShotOnlyTheFeetFollowMovement) {
    // Aim and movement point in different directions, right and up, so the names show which of the
    // two drives each part.
    aim.SetAimTarget({50, 0, 0});
    aim.PlayMoveAnim({0, 1, 0});
    t.Step(1);
    EXPECT_EQ(AnimationOf("FootL"), TypeIn("dMarine_Walk", Direction8::Up));
    EXPECT_EQ(AnimationOf("Body"), TypeIn("dMarine_Walk", Direction8::Right));  // the upper body faces the aim
    // The aim direction is measured from the character's position, not from the muzzle.
    EXPECT_EQ(aim.aimDir, (Vec3{50, 0, 0} - aim.GetPosition()).Normalized());

    aim.ShootTarget({50, 0, 0});
    EXPECT_FALSE(aim.canShoot);
    EXPECT_EQ(AnimationOf("Body"), TypeIn("dMarine_Attack", Direction8::Right));
    // While `canShoot` is false a move reaches the feet alone; body and head must keep the attack
    // they are playing.
    aim.PlayMoveAnim({-1, 0, 0});
    EXPECT_EQ(AnimationOf("FootL"), TypeIn("dMarine_Walk", Direction8::Left));
    EXPECT_EQ(AnimationOf("Body"), TypeIn("dMarine_Attack", Direction8::Right));
    EXPECT_EQ(AnimationOf("Head"), TypeIn("dMarine_Attack", Direction8::Right));
    aim.PlayIdleAnim();
    EXPECT_EQ(AnimationOf("FootL"), TypeIn("dMarine_Idle", Direction8::Left));  // stands facing its last move
    EXPECT_EQ(AnimationOf("Body"), TypeIn("dMarine_Attack", Direction8::Right));

    // The limit turns a shot that never completes into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 120 && !aim.canShoot; ++i) t.Step(1);
    ASSERT_TRUE(aim.canShoot) << "the weapon reports the shot complete";
    aim.PlayMoveAnim({-1, 0, 0});
    // The upper body takes part in the walk again, but still faces the aim on the right while the
    // feet go left.
    EXPECT_EQ(AnimationOf("Body"), TypeIn("dMarine_Walk", Direction8::Right));
    aim.PlayIdleAnim();
    EXPECT_EQ(AnimationOf("Body"), TypeIn("dMarine_Idle", Direction8::Right));
    EXPECT_TRUE(NoErrors());
}

TEST_F(CharacterAimBaseTest, TheShotCompletionCallbackRunsAfterCanShootIsBack) {
    bool called = false;
    bool canShootWhenCalled = false;
    aim.ShootTarget({0, 50, 0}, [&] {
        called = true;
        // Copied while the callback runs, since a look at `canShoot` afterwards could not tell
        // which of the two came first.
        canShootWhenCalled = aim.canShoot;
    });
    EXPECT_FALSE(called);
    t.Step(60);
    EXPECT_TRUE(called);
    EXPECT_TRUE(canShootWhenCalled);
}

TEST_F(CharacterAimBaseTest, IdleBeforeAnyMoveFacesDown) {
    aim.PlayIdleAnim();
    // The zero vector stands for no move yet, and the idle pose falls back to Down for it.
    EXPECT_EQ(aim.lastMoveDir, Vec3{});
    EXPECT_EQ(AnimationOf("FootR"), TypeIn("dMarine_Idle", Direction8::Down));
    EXPECT_EQ(AnimationOf("Body"), TypeIn("dMarine_Idle", Direction8::Down));  // no aim yet either
}

TEST_F(CharacterAimBaseTest, WeaponTypesPickTheirAnimationsAndUnknownOnesTheRifles) {
    struct Case {
        // Held as an int so that 7 and -1, which match no weapon type, can be passed through the
        // cast below.
        int type;
        const char* aimRight;
    };
    const Case cases[] = {{0, "Aim_PistolRight"},
                          {2, "Aim_ShotgunRight"},
                          {1, "dMarine_AimWeaponRight"},
                          {7, "dMarine_AimWeaponRight"},
                          {-1, "dMarine_AimWeaponRight"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        aim.SetWeaponType(static_cast<CharacterAim_Base::WeaponType>(c.type));
        // Almost level with the aim pivot at y 4.8, so the direction is Right for every weapon.
        aim.SetAimTarget({40, 5, 0});
        t.Step(1);
        EXPECT_EQ(AnimationOf("Weapon"), c.aimRight);
    }
}

TEST_F(CharacterAimBaseTest, AShotWithoutListenersStillPlays) {
    Entity& lone = Character("Lone", 60, 0, R"({"type": "CharacterAim_Base"})");
    CharacterAim_Base& other = lone.Require<CharacterAim_Base>();
    t.Step(1);
    other.ShootTarget({90, 0, 0});
    EXPECT_FALSE(other.canShoot);
    EXPECT_TRUE(other.unitSkeletonCompositeWeapon->IsShooting());
    // The log listens to the first marine only, so a shot by another character must not reach it.
    EXPECT_TRUE(log.shots.empty());
}

TEST_F(CharacterAimBaseTest, DestroyingTheEntityEndsTheKitObjectAndDestroySelfOnlyTheObject) {
    // A reference of the test's own keeps the object alive, so it can still be asked whether it
    // was destroyed.
    std::shared_ptr<KitObject> object = aim.vObject;
    aim.DestroySelf();
    EXPECT_TRUE(object->IsDestroyed());
    EXPECT_NE(t.scene().Find("Marine"), nullptr);
    // The entity and its component live on after DestroySelf, but playing an animation on them now
    // throws.
    EXPECT_THROW(aim.PlayIdleAnim(), MissingReference);

    Entity& other = Character("Other", 30, 0, R"({"type": "CharacterAim_Base"})");
    std::shared_ptr<KitObject> otherObject = other.Require<CharacterAim_Base>().vObject;
    other.Destroy();
    t.Step(1);
    EXPECT_TRUE(otherObject->IsDestroyed());  // no unit is left drawing into a body that is gone
}

TEST_F(CharacterAimBaseTest, TheDumpShowsEveryFieldAndBothWalkersWithTheirObjectAndSkeleton) {
    aim.PlayMoveAnim({1, 0, 0});
    t.Step(1);
    const nlohmann::json dump = nlohmann::json::parse(DumpState(t.engine()));
    // Points into `dump`, which therefore has to outlive it; it stays null if the marine or its
    // component is not in the dump.
    const nlohmann::json* fields = nullptr;
    for (const auto& e : dump["entities"])
        if (e["path"] == "Marine")
            for (const auto& c : e["components"])
                if (c["type"] == "CharacterAim_Base") fields = &c["fields"];
    ASSERT_NE(fields, nullptr);
    for (const char* field : {"OnShoot", "vObject", "unitSkeleton", "unitAnimation", "unitSkeletonCompositeWeapon",
                              "unitSkeletonCompositeWalker_BodyHead", "unitSkeletonCompositeWalker_Feet",
                              "objectTransform", "canShoot", "aimDir", "lastMoveDir"})
        EXPECT_TRUE(fields->contains(field)) << field;
    for (const char* walker : {"unitSkeletonCompositeWalker_BodyHead", "unitSkeletonCompositeWalker_Feet"}) {
        SCOPED_TRACE(walker);
        const nlohmann::json& w = (*fields)[walker];
        for (const char* field :
             {"parentObject", "unitSkeleton", "walkAnimType", "idleAnimType", "replaceBodyPartArray"})
            EXPECT_TRUE(w.contains(field)) << field;
        // The dump holds a flag here rather than the object, and the default of false makes a
        // missing field fail too.
        EXPECT_EQ(w.value("parentObject", false), true);
    }
    const auto& feet = (*fields)["unitSkeletonCompositeWalker_Feet"]["unitSkeleton"]["partAnimations"];
    // The feet walker drives two parts, and the left foot comes first in its list.
    ASSERT_EQ(feet.size(), 2u);
    EXPECT_EQ(feet[0], AnimationOf("FootL"));
}

}  // namespace
}  // namespace ms::characters
