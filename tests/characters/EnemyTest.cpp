/*
 * Zombies and counting dummies are placed at chosen distances, and the tests step the engine to
 * see whether a zombie chases, attacks or ignores its target. Each zombie decides from its target
 * function, so Aim comes before the step that is checked. Attacks run through the Attacking state
 * and come back to Normal by themselves. Hits on the zombie are made by calling Damage directly,
 * and the static list behind the closest lookup is checked through deaths, destruction and a scene
 * change.
 */
#include "characters/Enemy.h"

#include <gtest/gtest.h>

#include "platform/bodyparts/EnemyBase.h"
#include "platform/kit/BloodSpawner.h"
#include "platform/kit/FlyingBody.h"
#include "tests/characters/AimFixture.h"

namespace ms::characters {
namespace {

// A target standing where it is put, counting the strikes it takes.
using Dummy = test::CountingTarget<Enemy::IEnemyTargetable, Enemy>;

class EnemyTest : public test::AimScene {
protected:
    void SetUp() override {
        t.Build(R"({"name": "ZombieBody", "active": false, "components": [{"type": "SpriteRenderer"}]})");
        t.Build(R"({"name": "Assets", "components": [{"type": "GameAssets", "flyingBodyTemplate": "ZombieBody",
                    "enemyTemplate": "ZombieTemplate"}]})");
    }
    Enemy& Zombie(const std::string& name, float x, float y) {
        return Character(name, x, y, R"({"type": "EnemyBase"}, {"type": "Enemy"})", "bodyparts/zombie.png")
            .Require<Enemy>();
    }
    // Captures a Ref and not the dummy itself, so the zombie is given null once the dummy has been
    // destroyed.
    static void Aim(Enemy& enemy, Dummy& target) {
        Ref<Dummy> ref(&target);
        enemy.SetGetTarget([ref]() -> Enemy::IEnemyTargetable* { return ref.Get(); });
    }
};

TEST_F(EnemyTest, ATargetAtExactlyFifteenIsChasedAndAtExactlyAHundredIgnored) {
    struct Case {
        float distance;
        Enemy::State state;
        bool path;
    };
    // Both limits are exclusive: 15 is already too far to attack and 100 too far to chase. An
    // attacking zombie has no path, as it stands still.
    const Case cases[] = {{14.99f, Enemy::State::Attacking, false},
                          {15.0f, Enemy::State::Normal, true},
                          {99.99f, Enemy::State::Normal, true},
                          {100.0f, Enemy::State::Normal, false}};
    float y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Enemy& enemy = Zombie("Zombie", 0, y);
        Dummy& target = Target<Dummy>(c.distance, y);
        Aim(enemy, target);
        t.Step(1);
        EXPECT_EQ(enemy.state, c.state);
        EXPECT_EQ(!enemy.pathVectorList.empty(), c.path);
        if (c.path) {
            EXPECT_EQ(enemy.pathVectorList[0], target.GetPosition());
        }
        y += 300.0f;  // far from the others
    }
    EXPECT_TRUE(NoErrors());
}

TEST_F(EnemyTest, APathIsRenewedNoMoreOftenThanEveryThreeTenthsOfASecond) {
    Enemy& enemy = Zombie("Zombie", 0, 0);
    Dummy& target = Target<Dummy>(60, 0);
    Aim(enemy, target);
    std::vector<float> renewedAt;
    // A point no target takes, so the first path counts as a renewal.
    Vec3 last{-1000, 0, 0};
    for (int frame = 0; frame < 90; ++frame) {
        // The target's new height each frame makes every renewed path end somewhere else, which is
        // how a renewal is recognised below.
        target.transform().SetPosition({60.0f, frame * 0.5f, 0.0f});  // it moves every frame
        t.Step(1);
        ASSERT_FALSE(enemy.pathVectorList.empty());
        if (enemy.pathVectorList[0] != last) {
            last = enemy.pathVectorList[0];
            renewedAt.push_back(frame * t.dt());
        }
    }
    ASSERT_GE(renewedAt.size(), 4u);
    // Renewals at 0, 0.3, 0.6, 0.9 and 1.2 s make five; one more is allowed.
    EXPECT_LE(renewedAt.size(), 6u);  // 1.5 s at most every 0.3 s
    for (size_t i = 1; i < renewedAt.size(); ++i) EXPECT_GE(renewedAt[i] - renewedAt[i - 1], 0.3f - 1e-4f);
}

TEST_F(EnemyTest, AnAttackingEnemyStandsUntilItsAttackEndsAndStrikesAtTheHit) {
    Enemy& enemy = Zombie("Zombie", 0, 0);
    Dummy& target = Target<Dummy>(10, 0);
    Aim(enemy, target);
    t.Step(1);
    ASSERT_EQ(enemy.state, Enemy::State::Attacking);
    Vec3 stood = enemy.GetPosition();
    target.transform().SetPosition({40, 0, 0});  // walks away at once
    int frames = 0;
    // The frame limit ends the loop if the attack never finishes, and the state check after it
    // then fails.
    while (enemy.state == Enemy::State::Attacking && frames < 200) {
        t.Step(1);
        ++frames;
        // Checked again after the step, because the zombie may move as soon as the attack has
        // ended.
        if (enemy.state == Enemy::State::Attacking) {
            EXPECT_EQ(enemy.GetPosition(), stood);
        }
    }
    EXPECT_EQ(enemy.state, Enemy::State::Normal);
    EXPECT_EQ(target.hits, 1);  // the strike lands at the hit even out of reach: the target decides
    t.Step(2);
    EXPECT_GT(enemy.GetPosition().x, stood.x);  // chasing again
    EXPECT_TRUE(NoErrors());
}

TEST_F(EnemyTest, TheFourthHitKillsAFreshEnemyIntoAFlyingBody) {
    Enemy& enemy = Zombie("Zombie", 0, 0);
    Dummy& attacker = Target<Dummy>(-10, 0);
    t.Step(1);
    for (int hit = 1; hit <= 3; ++hit) {
        enemy.Damage(attacker);
        // Three hits of 30 leave 70, 40 and 10, so the fourth takes more than is left and health
        // stops at 0.
        EXPECT_EQ(enemy.healthSystem->health(), 100 - 30 * hit);
        // The attacker stands to the left, so each hit pushes the zombie 5 units to the right: 5,
        // 10, then 15.
        EXPECT_NEAR(enemy.GetPosition().x, 5.0f * hit, 1e-4f);  // knocked away from the attacker
        EXPECT_FALSE(enemy.IsDead());
    }
    EXPECT_GT(kit::BloodSpawner::Instance(t.engine()).dropCount(), 0);
    Vec3 at = enemy.GetPosition();
    enemy.Damage(attacker);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(enemy.healthSystem->health(), 0);
    EXPECT_EQ(enemy.GetPosition(), at);  // no knock-back on the last hit
    enemy.Damage(attacker);              // a dead enemy takes no further hit
    EXPECT_EQ(Enemy::GetClosestEnemy(at, 100), nullptr);
    t.Step(1);
    EXPECT_EQ(t.scene().Find("Zombie"), nullptr);
    auto bodies = t.scene().FindAll<kit::FlyingBody>();
    ASSERT_EQ(bodies.size(), 1u);
    // The body flies away from the attacker, in the same direction as the knock-back.
    EXPECT_GT(bodies[0]->direction.x, 0.99f);
    EXPECT_TRUE(NoErrors());
}

TEST_F(EnemyTest, TheClosestLookupSkipsTheDeadAndTheFarAndTiesGoToTheFirst) {
    Enemy& a = Zombie("A", 10, 0);
    Enemy& b = Zombie("B", -10, 0);
    Zombie("C", 0, 40);
    t.Step(1);
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 100), &a);
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 10), &a);  // the range is inclusive
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 9.99f), nullptr);
    // Killed through its health alone, without Enemy::Damage, so the lookup must go by health and
    // not by how the enemy died.
    a.healthSystem->Damage(100);
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 100), &b);
}

TEST_F(EnemyTest, DestroyedEnemiesAndAnUnloadedSceneLeaveNothingToHandOut) {
    Enemy& a = Zombie("A", 1, 0);
    Zombie("B", 5, 0);
    t.Step(1);
    a.entity().Destroy();  // gone without dying
    // A is nearer but already marked as destroyed; it must be passed over before the step as well
    // as after it.
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 100)->entity().name, "B");
    t.Step(1);
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 100)->entity().name, "B");
    size_t empty = 0;
    // A Ref to a destroyed enemy tests false, so this counts entries that are still in the list
    // but lead nowhere.
    for (const Ref<Enemy>& e : Enemy::enemyList()) empty += !e;
    EXPECT_GE(empty, 1u);

    t.LoadSceneJson(R"({"entities": []})", "Other");
    t.Step(1);
    EXPECT_EQ(Enemy::GetClosestEnemy({0, 0, 0}, 1e6f), nullptr);
    for (const Ref<Enemy>& e : Enemy::enemyList()) EXPECT_FALSE(e);
    // The next enemy drops the gone entries.
    Zombie("C", 0, 0);
    // Three entries were made in all, and only the new one is left.
    EXPECT_EQ(Enemy::enemyList().size(), 1u);
    EXPECT_TRUE(NoErrors());
}

}  // namespace
}  // namespace ms::characters
