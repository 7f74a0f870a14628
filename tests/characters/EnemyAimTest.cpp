/*
 * Gunmen are put into a bare scene with dummies, a real player or walls, and the tests step the
 * engine and read back what each one decided: to idle, chase or fire. A gunman acts only on what
 * its target function returns, so a test has to call Aim before stepping if it wants an attack.
 * Shots are gathered by a counter on the gunman's own entity, while damage is read from the
 * target's hit count or the player's health. The later tests cover death and the static register
 * of enemies, which outlives single entities and scenes.
 */
#include "characters/EnemyAim.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/PlayerAim.h"
#include "platform/kit/FlyingBody.h"
#include "tests/characters/AimFixture.h"

namespace ms::characters {
namespace {

// A target standing where it is put, counting the shots that reach it through Damage.
using Dummy = test::CountingTarget<EnemyAim::IEnemyTargetable, EnemyAim>;

// Sits on the gunman's entity, so Shots can find the record again from the enemy alone and each
// gunman keeps its own count.
class ShotCounter final : public Behaviour {
public:
    std::vector<CharacterAim_Base::OnShootEventArgs> shots;
};

class EnemyAimTest : public test::AimScene {
protected:
    // The assets entry names the body template, so both are built before a gunman can die. The
    // template is inactive and serves only as a pattern for the flying body.
    void SetUp() override {
        t.Build(R"({"name": "MarineBody", "active": false, "components": [{"type": "SpriteRenderer"}]})");
        t.Build(R"({"name": "Assets", "components": [{"type": "GameAssets", "enemyFlyingBodyTemplate": "MarineBody",
                    "tracerMaterial": "art/effects/tracer"}]})");
    }
    EnemyAim& Gunman(const std::string& name, float x, float y) {
        Entity& e = Character(name, x, y, R"({"type": "CharacterAim_Base"}, {"type": "EnemyAim"})");
        ShotCounter& counter = e.AddComponent<ShotCounter>();
        e.Require<CharacterAim_Base>().OnShoot.Subscribe(
            counter, [&counter](CharacterAim_Base*, const CharacterAim_Base::OnShootEventArgs& a) {
                counter.shots.push_back(a);
            });
        return e.Require<EnemyAim>();
    }
    /// The aiming player at the origin, with a solid collider around its body, and the camera over it.
    PlayerAim& Player() {
        // The circle is centred 5 units above the player's position, at body height, so shots have
        // to pass near (0, 5) to land.
        Entity& player = t.Build(R"({"name": "Player", "position": [0, 0, 0], "components": [
            {"type": "CharacterAim_Base"}, {"type": "PlayerAim"}, {"type": "Body2D", "bodyType": "kinematic"},
            {"type": "CircleCollider", "radius": 3.6, "offset": [0, 5]}],
            "children": [{"name": "Body", "components": [{"type": "MeshFilter"},
              {"type": "MeshRenderer", "material": "bodyparts/marine.png"}]}]})");
        t.Build(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 100}]})");
        return player.Require<PlayerAim>();
    }
    static std::vector<CharacterAim_Base::OnShootEventArgs>& Shots(EnemyAim& enemy) {
        return enemy.entity().Require<ShotCounter>().shots;
    }
    // Target and owner are the same object in each call here, seen once as the interface and once
    // as a component. The Ref watches the component, so the function yields null once it is gone
    // instead of a dangling reference.
    static void Aim(EnemyAim& enemy, EnemyAim::IEnemyTargetable& target, Component& owner) {
        Ref<Component> ref(&owner);
        enemy.SetGetTarget([ref, &target]() -> EnemyAim::IEnemyTargetable* { return ref ? &target : nullptr; });
    }
    std::string BodyAnimation(EnemyAim& enemy) {
        CharacterAim_Base& base = *enemy.characterBase;
        const SingleAnimation* a = base.unitSkeleton->BodyPartAnimation(base.unitSkeleton->BodyPart("Body"));
        return a ? a->name : "";
    }
};

TEST_F(EnemyAimTest, WithoutATargetFunctionItIdlesAndNeverAimsOrFires) {
    EnemyAim& enemy = Gunman("Gunman", 0, 0);
    t.Step(30);
    EXPECT_EQ(BodyAnimation(enemy), "dMarine_Idle_Down");
    EXPECT_EQ(enemy.characterBase->aimDir, Vec3{});
    EXPECT_TRUE(Shots(enemy).empty());
    EXPECT_TRUE(NoErrors());
}

TEST_F(EnemyAimTest, ItFiresBelowFiftyChasesBelowAHundredAndSixtyAndIgnoresTheRest) {
    struct Case {
        float distance;
        bool fires;
        bool path;
        bool aims;
    };
    // Both limits are exclusive: at exactly 50 the gunman still walks, and at exactly 160 it does
    // nothing. Each limit is tried at the value itself and 0.01 below it.
    const Case cases[] = {{49.99f, true, false, true},
                          {50.0f, false, true, true},
                          {159.99f, false, true, true},
                          {160.0f, false, false, false}};
    float y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EnemyAim& enemy = Gunman("Gunman", 0, y);
        Dummy& target = Target<Dummy>(c.distance, y);
        Aim(enemy, target, target);
        t.Step(1);
        EXPECT_EQ(Shots(enemy).size(), c.fires ? 1u : 0u);
        EXPECT_EQ(!enemy.pathVectorList.empty(), c.path);
        // The target stands straight to the right, so aiming at it gives a direction close to (1,
        // 0); an ignored target must not turn the gunman that way.
        EXPECT_EQ(enemy.characterBase->aimDir.x > 0.99f, c.aims);
        // Earlier gunmen stay in the scene, so each case gets its own row, far beyond the 160 unit
        // range.
        y += 400.0f;
    }
    EXPECT_TRUE(NoErrors());
}

TEST_F(EnemyAimTest, EnteringTheAttackRangeStopsItInTheSameFrame) {
    EnemyAim& enemy = Gunman("Gunman", 0, 0);
    // 0.4 units outside the range, less than one frame's walk, so the second step ends at about
    // 49.9.
    Dummy& target = Target<Dummy>(50.4f, 0);
    Aim(enemy, target, target);
    t.Step(1);
    ASSERT_FALSE(enemy.pathVectorList.empty());
    EXPECT_TRUE(Shots(enemy).empty());
    t.Step(1);  // walks half a unit: now nearer than 50
    EXPECT_TRUE(enemy.pathVectorList.empty());
    EXPECT_EQ(Shots(enemy).size(), 1u);
    // Five more frames without movement show that the path was dropped for good and not just for
    // the frame of the shot.
    Vec3 stood = enemy.GetPosition();
    t.Step(5);
    EXPECT_EQ(enemy.GetPosition(), stood);
}

TEST_F(EnemyAimTest, ItFiresAtOnceThenEveryFifthOfASecondWithinTwentyUnitsOfTheTarget) {
    EnemyAim& enemy = Gunman("Gunman", 0, 0);
    Dummy& target = Target<Dummy>(30, 10);
    Aim(enemy, target, target);
    std::vector<int> shotFrames;
    for (int frame = 0; frame < 60; ++frame) {
        // Comparing the count around each single step gives the frame of each shot, which the
        // recorded arguments are not asked for.
        size_t before = Shots(enemy).size();
        t.Step(1);
        if (Shots(enemy).size() > before) shotFrames.push_back(frame);
    }
    ASSERT_FALSE(shotFrames.empty());
    EXPECT_EQ(shotFrames[0], 0);
    // The 60 frames last about one second, so shots at 0, 0.2, 0.4, 0.6 and 0.8 s make five; a
    // sixth is tolerated at the end.
    EXPECT_GE(shotFrames.size(), 5u);
    EXPECT_LE(shotFrames.size(), 6u);
    for (size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_GE((shotFrames[i] - shotFrames[i - 1]) * t.dt(), 0.2f - 1e-4f);
    for (const auto& shot : Shots(enemy)) EXPECT_LE(Distance(shot.shootPosition, target.GetPosition()), 20.0f + 1e-3f);
    EXPECT_EQ(target.hits, 0);  // the dummy has no collider: no shot reaches it
    EXPECT_TRUE(NoErrors());
}

TEST_F(EnemyAimTest, APathPointExactlyOneUnitAwayIsReachedAndTheLastOneGivesIdle) {
    EnemyAim& enemy = Gunman("Gunman", 0, 0);
    t.Step(1);
    // The distance equals the arrival limit, so the point is dropped without a step being walked
    // and the position stays at zero.
    enemy.SetTargetPosition({1, 0, 0});
    t.Step(1);
    EXPECT_TRUE(enemy.pathVectorList.empty());
    EXPECT_EQ(enemy.GetPosition(), Vec3{});
    EXPECT_EQ(BodyAnimation(enemy), "dMarine_Idle_Down");
}

TEST_F(EnemyAimTest, AShotThatReachesThePlayersColliderHurtsItAndAWallStopsIt) {
    PlayerAim& aim = Player();
    EnemyAim& open = Gunman("Open", 35, 0);
    Aim(open, aim, aim);
    t.StepSeconds(3.0f);
    // A landed shot costs one point of health, so the health lost is the number of hits. It must
    // stay below the number of shots, since the scatter makes some of them miss.
    int hits = 100 - aim.healthSystem->health();
    EXPECT_GT(hits, 0) << "about one shot in four lands";
    EXPECT_LT(hits, static_cast<int>(Shots(open).size()));

    // Behind a wall the same gunman hits nothing.
    open.SetGetTarget({});
    // The wall stands between the player at 0 and the new gunman at 40. The first gunman has just
    // lost its target function, so any further loss of health could come only from the covered
    // one.
    Wall("Wall", 20, 0, 2, 80);
    EnemyAim& covered = Gunman("Covered", 40, 0);
    Aim(covered, aim, aim);
    int before = aim.healthSystem->health();
    t.StepSeconds(2.0f);
    EXPECT_GT(Shots(covered).size(), 5u);
    EXPECT_EQ(aim.healthSystem->health(), before);
    // The scatter reaches at most 20 units from the player at x 0, so an end point beyond 20 must
    // have been set by the wall.
    for (const auto& shot : Shots(covered)) EXPECT_GT(shot.shootPosition.x, 20.0f);
    EXPECT_TRUE(NoErrors());
}

// Point-blank, the gunman's muzzle (7.5 units ahead of its shoulder) lies inside the player's collider,
// where the engine's rays do not see it: the shot still hurts. A muzzle inside a wall stops the shot there.
TEST_F(EnemyAimTest, AShotFromInsideThePlayersColliderHurtsItAndOneFromInsideAWallDoesNot) {
    PlayerAim& aim = Player();
    // With the muzzle 7.5 units ahead, a gunman at 8 fires from about x 0.5, well within the 3.6
    // radius. It has no target function, so the only shot is the one ordered below.
    EnemyAim& close = Gunman("Close", 8, 0);
    t.Step(2);
    close.characterBase->ShootTarget({0, 4.8f, 0});
    ASSERT_EQ(Shots(close).size(), 1u);
    EXPECT_LT(Distance(Shots(close)[0].gunEndPointPosition, {0, 5, 0}), 3.6f) << "the muzzle is inside the player";
    EXPECT_EQ(aim.healthSystem->health(), 99);

    close.entity().Destroy();
    Wall("Wall", 4.5f, 5, 2, 20);
    // From 12 the muzzle reaches x 4.5, the middle of the wall, which spans 3.5 to 5.5.
    EnemyAim& walled = Gunman("Walled", 12, 0);
    t.Step(2);
    walled.characterBase->ShootTarget({0, 4.8f, 0});
    ASSERT_EQ(Shots(walled).size(), 1u);
    EXPECT_NEAR(Shots(walled)[0].gunEndPointPosition.x, 4.5f, 1.0f) << "the muzzle is inside the wall";
    EXPECT_EQ(aim.healthSystem->health(), 99);
    EXPECT_TRUE(NoErrors());
}

TEST_F(EnemyAimTest, AnyHitKillsItIntoAFlyingBody) {
    EnemyAim& enemy = Gunman("Gunman", 0, 0);
    Dummy& attacker = Target<Dummy>(0, 20);
    t.Step(1);
    // Holding the unit here keeps it alive after the enemy lets go of it, so it can still be asked
    // whether it was destroyed.
    std::shared_ptr<KitObject> unit = enemy.characterBase->vObject;
    enemy.Damage(attacker);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(enemy.healthSystem->health(), 0);
    EXPECT_TRUE(unit->IsDestroyed());
    int deaths = 0;
    // Subscribed after the first death, so the counter sees only what the second hit causes.
    enemy.healthSystem->OnDead.Subscribe(attacker, [&](HealthSystem*, const NoArgs&) { ++deaths; });
    enemy.Damage(attacker);  // hit again before its entity is gone: nothing more
    EXPECT_EQ(deaths, 0);
    // The entity is still in the scene until the next step, yet a dead enemy is no longer handed
    // out.
    EXPECT_EQ(EnemyAim::GetClosestEnemy({0, 0, 0}, 1000), nullptr);
    t.Step(1);
    EXPECT_EQ(t.scene().Find("Gunman"), nullptr);
    auto bodies = t.scene().FindAll<kit::FlyingBody>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_LT(bodies[0]->direction.y, -0.99f);  // away from the attacker above
    EXPECT_TRUE(NoErrors());
}

TEST_F(EnemyAimTest, TheRegisterHandsOutOnlyLivingEnemiesAndNothingAfterAnUnload) {
    EXPECT_EQ(EnemyAim::GetClosestEnemy({0, 0, 0}, 1000), nullptr);
    EnemyAim& a = Gunman("A", 10, 0);
    EnemyAim& b = Gunman("B", -10, 0);  // as near as A, created later
    Gunman("C", 0, 50);
    t.Step(1);
    EXPECT_EQ(EnemyAim::GetClosestEnemy({0, 0, 0}, 100), &a);
    // A and B are both exactly 10 away: the range is inclusive and a tie goes to the one
    // registered first.
    EXPECT_EQ(EnemyAim::GetClosestEnemy({0, 0, 0}, 10), &a);
    EXPECT_EQ(EnemyAim::GetClosestEnemy({0, 0, 0}, 9.9f), nullptr);
    a.entity().Destroy();  // gone without dying
    // Asked before and after the step, because a destroyed entity must be skipped at once and not
    // only when the frame removes it.
    EXPECT_EQ(EnemyAim::GetClosestEnemy({0, 0, 0}, 100), &b);
    t.Step(1);
    EXPECT_EQ(EnemyAim::GetClosestEnemy({0, 0, 0}, 100), &b);

    t.LoadSceneJson(R"({"entities": []})", "Other");
    t.Step(1);
    EXPECT_EQ(EnemyAim::GetClosestEnemy({0, 0, 0}, 1e6f), nullptr);
    // The list is static and may keep entries across scenes, but none of them may still lead to an
    // enemy.
    for (const Ref<EnemyAim>& e : EnemyAim::enemyList()) EXPECT_FALSE(e);
    EXPECT_TRUE(NoErrors());
}

}  // namespace
}  // namespace ms::characters
