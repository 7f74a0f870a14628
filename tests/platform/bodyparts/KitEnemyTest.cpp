/*
 * Runs enemies in a small scene and checks how they are found, hurt, killed, steered and created.
 * The fixture builds the scene, and t.Step advances it by frames of 0.03125 s, so expected
 * positions follow from frame counts. Lookups go through KitEnemy's static list of handles, which
 * can outlive the enemies they point to. Damage acts at once, while chasing, strikes, fading and
 * the removal of entities need frames to pass.
 */
#include <gtest/gtest.h>

#include "platform/bodyparts/FlyingUnitBody.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/bodyparts/UnitFixture.h"

namespace ms {
namespace {

using KitEnemies = test::UnitScene;

// Plays the part of the hunted entity: it counts the strikes that land and reports the transform's
// current position, so moving the entity moves the target.
class Target final : public Behaviour, public KitEnemyTarget {
public:
    int hits = 0;
    Vec3 GetPosition() const override { return transform().position(); }
    void Damage(KitEnemy&) override { ++hits; }
};

TEST_F(KitEnemies, TheClosestLivingEnemyWinsTiesByCreationAndTheRangeIsInclusive) {
    KitEnemy& a = Enemy("A", 10, 0);
    KitEnemy& b = Enemy("B", -10, 0);  // as far from the origin as A, created later
    KitEnemy& c = Enemy("C", 0, 30);
    t.Step(1);
    EXPECT_EQ(KitEnemy::GetClosestEnemy({0, 0, 0}, 100), &a);
    // From x = -1, B is 9 away and A is 11, so distance decides before creation order does.
    EXPECT_EQ(KitEnemy::GetClosestEnemy({-1, 0, 0}, 100), &b);
    EXPECT_EQ(KitEnemy::GetClosestEnemy({0, 20, 0}, 10), &c);  // exactly at the range's edge
    // C is now 10.01 away, and A and B are more than 22 away, so nothing is in range.
    EXPECT_EQ(KitEnemy::GetClosestEnemy({0, 19.99f, 0}, 10), nullptr);
    EXPECT_EQ(KitEnemy::GetClosestEnemy({0, 0, 0}, 9.99f), nullptr);

    // A dead enemy is passed over, whatever its distance.
    for (int i = 0; i < 4; ++i) a.Damage({50, 0, 0}, 30);
    // Three hits of 30 leave 10 of the 100 health, and the fourth kills.
    EXPECT_TRUE(a.IsDead());
    EXPECT_EQ(KitEnemy::GetClosestEnemy({0, 0, 0}, 100), &b);
}

TEST_F(KitEnemies, DestroyedEnemiesAreNeverTouchedByTheLookup) {
    KitEnemy& a = Enemy("A", 1, 0);
    Enemy("B", 5, 0);
    t.Step(1);
    // The entity is fetched while the enemy is alive; after the next step neither reference may be
    // used.
    Entity& aEntity = a.entity();
    aEntity.Destroy();
    // Destroy requested: still in memory until the end of the frame, but no longer found.
    EXPECT_EQ(KitEnemy::GetClosestEnemy({0, 0, 0}, 100)->entity().name, "B");
    t.Step(1);
    ASSERT_EQ(KitEnemy::All().size(), 2u);
    EXPECT_FALSE(KitEnemy::All()[0]);  // an empty handle: the lookup sees it is gone without reading it
    EXPECT_EQ(KitEnemy::GetClosestEnemy({0, 0, 0}, 100)->entity().name, "B");
    // A newly created enemy prunes the gone entries.
    Enemy("C", 50, 0);
    // A's empty entry went and C's came in, so the count stays at two instead of growing with each
    // enemy ever made.
    EXPECT_EQ(KitEnemy::All().size(), 2u);
}

TEST_F(KitEnemies, DamageKnocksBackFlashesAndTheLastHitSendsTheBodyFlying) {
    KitEnemy& enemy = Enemy("Zombie", 0, 0);
    t.Step(2);
    MeshRenderer* renderer = enemy.entity().transform().Find("Body")->entity().GetComponent<MeshRenderer>();
    // Three hits leave the enemy alive with 10 health. The attacker stays to its left, so the
    // pushes of 5 add up to x = 5, 10 and 15.
    for (int hit = 1; hit <= 3; ++hit) {
        enemy.Damage({-10, 0, 0}, 30);
        EXPECT_EQ(enemy.health(), 100 - 30 * hit);
        EXPECT_NEAR(enemy.GetPosition().x, 5.0f * hit, 1e-5f);  // knocked away from the attacker
        EXPECT_FLOAT_EQ(renderer->material().tint().a, 1.0f);
        EXPECT_EQ(enemy.state(), KitEnemy::State::Busy);  // the hit reaction
        // Twelve frames are 0.375 s, long enough for both the reaction and the flash to end before
        // the next hit.
        t.Step(12);
        EXPECT_EQ(enemy.state(), KitEnemy::State::Normal);
        EXPECT_FLOAT_EQ(renderer->material().tint().a, 0.0f);  // faded within a sixth of a second
    }
    EXPECT_EQ(enemy.entity().GetComponent<EnemyBase>()->unitAnimation().GetActiveAnimTypeName(), "Idle");
    // The enemy stands at x = 15 now, so a hit from the origin pushes towards +x, the direction
    // the flying body is expected to take.
    enemy.Damage({0, 0, 0}, 30);
    EXPECT_TRUE(enemy.IsDead());
    // 10 - 30 is reported as 0, not as a negative health.
    EXPECT_EQ(enemy.health(), 0);
    enemy.Damage({0, 0, 0}, 30);  // no more damage, and no second body
    // The dead entity leaves the scene during this frame, so the enemy and renderer references
    // must not be used from here on.
    t.Step(1);
    EXPECT_EQ(t.scene().Find("Zombie"), nullptr);
    auto bodies = t.scene().FindAll<FlyingUnitBody>();
    ASSERT_EQ(bodies.size(), 1u);
    MeshFilter* copy = bodies[0]->entity().GetComponent<MeshFilter>();
    ASSERT_NE(copy, nullptr);
    // Four corners each for body, head, two feet and a hand: the flying body shows the whole unit.
    EXPECT_EQ(copy->sharedMesh()->vertices.size(), 20u);
    EXPECT_GT(bodies[0]->direction.x, 0.99f);
    Vec3 start = bodies[0]->transform().position();
    t.Step(5);
    EXPECT_GT(bodies[0]->transform().position().x, start.x + 5.0f);
    // The flying body removes itself; nothing in the test destroys it.
    t.StepSeconds(1.0f);
    EXPECT_TRUE(t.scene().FindAll<FlyingUnitBody>().empty());
    EXPECT_TRUE(NoErrors());
}

TEST_F(KitEnemies, AnEnemyChasesItsTargetThenStandsToStrikeAtTheHit) {
    KitEnemy& enemy = Enemy("Zombie", 0, 0);
    Entity& player = t.Build(R"({"name": "Player", "position": [40, 0, 0]})");
    Target& target = player.AddComponent<Target>();
    enemy.target = &player;
    t.Step(1);
    EXPECT_EQ(enemy.entity().GetComponent<EnemyBase>()->unitAnimation().GetActiveAnimTypeName(), "Walk");
    EXPECT_NEAR(enemy.GetPosition().x, 30.0f * 0.03125f, 1e-4f);
    // Checks before each step and gives up after 100 frames, about 3.1 s, so an enemy that gets
    // stuck fails the test instead of hanging it.
    auto stepUntil = [&](auto done) {
        for (int i = 0; i < 100 && !done(); ++i) t.Step(1);
        return done();
    };
    ASSERT_TRUE(stepUntil([&] { return enemy.state() == KitEnemy::State::Attacking; }));
    float stoodAt = enemy.GetPosition().x;
    // At 0.9375 per frame, frame 26 reaches 24.375, still 15.625 from the target at 40; frame 27
    // reaches 25.3125, which is nearer than 15.
    EXPECT_GT(stoodAt, 25.0f);
    EXPECT_LT(stoodAt, 26.0f);  // it stops as soon as the target is nearer than 15
    ASSERT_TRUE(stepUntil([&] { return target.hits == 1; }));
    EXPECT_EQ(enemy.GetPosition().x, stoodAt);  // it stood still through the wind-up

    // The next strike starts; the target steps out of reach before its hit, and the strike misses.
    ASSERT_TRUE(stepUntil([&] { return enemy.state() == KitEnemy::State::Normal; }));
    // The wait for Normal just before keeps this one from ending at once on a first strike that is
    // still playing out.
    ASSERT_TRUE(stepUntil([&] { return enemy.state() == KitEnemy::State::Attacking; }));
    // 30 is twice the distance at which the enemy stops to strike.
    player.transform().SetPosition({enemy.GetPosition().x + 30.0f, 0, 0});
    ASSERT_TRUE(stepUntil([&] { return enemy.state() == KitEnemy::State::Normal; }));
    EXPECT_EQ(target.hits, 1);
    t.Step(1);
    EXPECT_EQ(enemy.entity().GetComponent<EnemyBase>()->unitAnimation().GetActiveAnimTypeName(), "Walk");
    EXPECT_TRUE(NoErrors());
}

TEST_F(KitEnemies, EnemiesChasingTogetherKeepTheirDistance) {
    KitEnemy& a = Enemy("A", 0, 0);
    // Two equal positions give no direction to push apart in, so separation has to work without
    // one.
    KitEnemy& b = Enemy("B", 0, 0);  // on the very same spot
    Entity& player = t.Build(R"({"name": "Player", "position": [80, 0, 0]})");
    a.target = &player;
    b.target = &player;
    t.StepSeconds(1.0f);
    EXPECT_GT(Distance(a.GetPosition(), b.GetPosition()), 6.0f);
    // A free run covers 30 in this second; the lower bound leaves room for the pushing.
    EXPECT_GT(a.GetPosition().x, 20.0f);  // and still on their way
    EXPECT_GT(b.GetPosition().x, 20.0f);
}

TEST_F(KitEnemies, TheAssetTableIsReadThroughItsInstance) {
    std::string error;
    Entity* templ = BuildTemplate(t.engine().templates(), R"({"name": "EnemyTemplate", "components": [
          {"type": "EnemyBase", "idleAnimType": "Idle", "walkAnimType": "Walk", "attackAnimType": "Punch",
           "hitAnimType": "Attack"},
          {"type": "KitEnemy", "maxHealth": 40}],
        "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}]})",
                                  "EnemyTemplate.json", &error);
    // The assertion comes before the template is stored in the asset table and used to spawn.
    ASSERT_NE(templ, nullptr) << error;
    t.Build(R"({"name": "Spark"})");
    t.Build(
        R"({"name": "Assets", "components": [{"type": "GameAssets", "templates": [{"name": "spark", "template": "Spark"}]}]})");
    GameAssets& assets = GameAssets::i();
    assets.kitEnemyTemplate = templ;
    // One lookup serves both the table's own fields, such as kitEnemyTemplate, and the entries
    // listed by name in the JSON, such as spark.
    EXPECT_EQ(&assets.GetTemplate("kitEnemyTemplate"), templ);
    EXPECT_EQ(assets.GetTemplate("spark").name, "Spark");
    // A template or material that was never set and a name that is not there all throw, so callers
    // never receive an empty reference.
    EXPECT_THROW(assets.GetTemplate("swordSlashTemplate"), MissingReference);
    EXPECT_THROW(assets.GetTemplate("nothing"), MissingReference);
    EXPECT_THROW(assets.GetMaterial("tracerMaterial"), MissingReference);

    // Create takes no template, so it depends on the one stored in the asset table above; the
    // health of 40 shows that this template was used.
    KitEnemy& spawned = KitEnemy::Create(t.scene(), {3, 4, 0});
    t.Step(1);
    EXPECT_EQ(spawned.health(), 40);
    EXPECT_EQ(spawned.GetPosition(), (Vec3{3, 4, 0}));
    EXPECT_EQ(KitEnemy::GetClosestEnemy({0, 0, 0}, 10), &spawned);
}

}  // namespace
}  // namespace ms
