#include <gtest/gtest.h>

#include "characters/BrawlerPlayer.h"
#include "characters/HitCounter.h"
#include "characters/ImpactDamage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/BodyPartPlayerFixture.h"

namespace ms::test {
namespace {

using characters::BrawlerPlayer;
using characters::HitCounter;
using characters::PlayerPunch;

// The brawl's wiring: strikes' impacts hurt the zombie they land on, the zombies' strikes knock the player
// back, and all of it feeds the counter.
class BrawlerFight : public BodyPartPlayerScene {
protected:
    BrawlerFight() : BodyPartPlayerScene(false) {}
    // The table of the fight, created after the fixture's: the one in use.
    Entity& fightAssets = t.Build(R"({"name": "FightAssets", "components": [{"type": "GameAssets",
        "impactEffectTemplate": "template:BrawlerImpact", "kitEnemyTemplate": "template:BrawlerZombie",
        "enemyFlyingBodyTemplate": "template:FlyingUnitBody"}]})");
    Entity& player = Player(R"([{"type": "Player_Base"}, {"type": "PlayerPunch"},
        {"type": "BrawlerPlayer", "knockbackDistance": 6, "areaMin": [-100, -60], "areaMax": [100, 60]}])");
    BrawlerPlayer& rules = *player.GetComponent<BrawlerPlayer>();
    PlayerPunch& punch = *player.GetComponent<PlayerPunch>();
    HitCounter& counter = *t.Build(R"({"name": "Counter", "components": [{"type": "MeshFilter"},
        {"type": "MeshRenderer"}, {"type": "TextLabel"}, {"type": "HitCounter", "player": "Player"}]})")
                               .GetComponent<HitCounter>();
};

TEST_F(BrawlerFight, ALandedStrikeHurtsTheZombieItLandsOnAndCountsTheAttackAndTheHit) {
    KitEnemy& zombie = KitEnemy::Create(t.scene(), {20, 0, 0});
    zombie.target = nullptr;  // it stands
    t.Step(1);
    ClickAt(20, 0);
    EXPECT_EQ(rules.attacks(), 1);
    EXPECT_EQ(counter.hitCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return zombie.health() < zombie.maxHealth; }));
    EXPECT_EQ(zombie.health(), 66);
    EXPECT_EQ(rules.enemiesHit(), 1);
    EXPECT_EQ(counter.hitCount(), 2);
    EXPECT_GT(counter.shakeIntensity(), 0.2f);
    ASSERT_TRUE(StepUntil([&] { return punch.state() == PlayerPunch::State::Normal; }));
    EXPECT_EQ(zombie.health(), 66);  // one strike, one impact, one hurt

    // Two more strikes kill it; the kill counts.
    for (int strike = 0; strike < 2; ++strike) {
        t.Step(1);
        ClickAt(zombie.GetPosition().x, zombie.GetPosition().y);
        ASSERT_TRUE(StepUntil([&] { return punch.state() == PlayerPunch::State::Normal; }));
    }
    EXPECT_EQ(rules.enemiesKilled(), 1);
    EXPECT_EQ(rules.enemiesHit(), 2);
    EXPECT_EQ(counter.hitCount(), 6);  // three attacks, two hits, one kill
    t.Step(1);
    EXPECT_EQ(KitEnemy::GetClosestEnemy({0, 0, 0}, 1000), nullptr);
    EXPECT_EQ(t.engine().Get<AudioSystem>().PlaysOf("sound/punch"), 3) << "every blow that lands is heard";
    ExpectNoErrors();
}

TEST_F(BrawlerFight, AZombiesStrikeKnocksThePlayerBackFlashesItAndHidesTheCounter) {
    t.Step(1);  // the counter subscribes before its first frame
    rules.OnPlayerAttacked.Raise(&rules, {});
    EXPECT_EQ(counter.hitCount(), 1);
    KitEnemy& zombie = KitEnemy::Create(t.scene(), {-30, 0, 0});
    zombie.target = &player;
    ASSERT_TRUE(StepUntil([&] { return rules.hitsTaken() == 1; }));
    EXPECT_GT(player.transform().position().x, 5.9f);  // pushed away from the zombie on its left
    EXPECT_EQ(counter.hitCount(), 0);
    EXPECT_FALSE(player.GetComponent<BrawlerPlayer>() == nullptr);
    EXPECT_EQ(punch.tintColor().a, 1.0f);
    ExpectNoErrors();
}

TEST_F(BrawlerFight, ThePlayerStaysInsideItsArena) {
    player.transform().SetPosition({95, 0, 0});
    HoldKeys({"D", "W"}, 160);
    EXPECT_EQ(player.transform().position().x, 100.0f);
    EXPECT_EQ(player.transform().position().y, 60.0f);
}

}  // namespace
}  // namespace ms::test
