#include "characters/ShooterGame.h"

#include <gtest/gtest.h>

#include "characters/PlayerAim.h"
#include "characters/ShooterGun.h"
#include "characters/ShooterTracks.h"
#include "effects/FootprintParticleSystemHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "tests/characters/AimFixture.h"

namespace ms::characters {
namespace {

class ShooterGameTest : public test::AimScene {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Shooter", &error)) << error;
        t.Step(1);
        game = t.scene().Find("Game")->GetComponent<ShooterGame>();
        player = PlayerAim::instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(player, nullptr);
    }
    /// Points the mouse at a world point (the camera looks at the origin, 75 units up and down) and
    /// clicks once.
    void ShootAt(Vec3 world) {
        const float pixelsPerUnit = 720.0f / 150.0f;
        t.PlayScript("0 mouse move " + std::to_string(static_cast<int>(640 + world.x * pixelsPerUnit)) + " " +
                     std::to_string(static_cast<int>(360 - world.y * pixelsPerUnit)) +
                     "\n2 mouse down 0\n3 mouse up 0\n");
        t.Step(12);
    }
    int Count(ShooterGame::Kind kind) const {
        int n = 0;
        if (kind == ShooterGame::Kind::Chasing) {
            for (const Ref<Enemy>& e : Enemy::enemyList()) n += e && !e->IsDead();
        } else {
            for (const Ref<EnemyAim>& e : EnemyAim::enemyList()) n += e && !e->IsDead();
        }
        return n;
    }
    ShooterGame* game = nullptr;
    PlayerAim* player = nullptr;
};

TEST_F(ShooterGameTest, TheFirstWaveComesThroughTheGatesWithEveryThirdEnemyAiming) {
    t.StepSeconds(1.0f + 4 * game->spawnInterval + 0.1f);
    EXPECT_EQ(game->wave, 1);
    EXPECT_EQ(game->spawned, 4);
    EXPECT_EQ(Count(ShooterGame::Kind::Chasing), 3);
    EXPECT_EQ(Count(ShooterGame::Kind::Aiming), 1);
    // Each came in at a gate and is on its way to the player.
    for (const Ref<Enemy>& e : Enemy::enemyList())
        if (e) {
            EXPECT_TRUE(e->HasGetTarget());
        }
    for (const Ref<EnemyAim>& e : EnemyAim::enemyList())
        if (e) {
            EXPECT_TRUE(e->HasGetTarget());
        }
    EXPECT_TRUE(NoErrors());
}

TEST_F(ShooterGameTest, ThePlayersShotsHurtTheEnemyTheyReachAndNothingBehindAWall) {
    Enemy& zombie = static_cast<Enemy&>(game->Spawn(ShooterGame::Kind::Chasing, {0, 40, 0}));
    // The gunman stands above the cover block at (-60, 24), the player below it.
    Ref<EnemyAim> gunman = &static_cast<EnemyAim&>(game->Spawn(ShooterGame::Kind::Aiming, {-60, 34, 0}));
    zombie.SetGetTarget({});
    gunman->SetGetTarget({});
    zombie.StopMoving();
    gunman->StopMoving();
    player->transform().SetPosition({0, 0, 0});
    t.Step(2);
    ShooterGun& gun = player->entity().Require<ShooterGun>();
    ShootAt({0, 45, 0});
    EXPECT_EQ(gun.shotsFired, 1);
    EXPECT_EQ(gun.hits, 1);
    EXPECT_EQ(zombie.healthSystem->health(), 70);
    player->transform().SetPosition({-60, 0, 0});
    t.Step(2);
    ShootAt({-60, 39, 0});
    EXPECT_EQ(gun.shotsFired, 2);
    EXPECT_EQ(gun.hits, 1);
    ASSERT_TRUE(gunman);
    EXPECT_FALSE(gunman->IsDead());
    player->transform().SetPosition({-30, 30, 0});  // a clear line to the gunman
    t.Step(2);
    ShootAt({-60, 39, 0});
    EXPECT_FALSE(gunman);  // killed by one shot and gone
    EXPECT_EQ(game->kills, 1);
    EXPECT_TRUE(NoErrors());
}

// Close up the player's muzzle (7.5 units ahead of its shoulder) lies inside the body it aims at, where
// the engine's rays do not see that body: the shot must still reach it. A muzzle inside a wall stops the
// shot there, so standing against cover does not shoot through it.
TEST_F(ShooterGameTest, AShotFromInsideTheBodyItAimsAtHitsItAndOneFromInsideAWallHitsNothingBehind) {
    ShooterGun& gun = player->entity().Require<ShooterGun>();
    for (float distance : {5.0f, 7.0f, 9.0f, 11.0f, 13.0f, 16.0f}) {
        SCOPED_TRACE(distance);
        player->transform().SetPosition({0, 0, 0});
        Ref<Enemy> zombie = &static_cast<Enemy&>(game->Spawn(ShooterGame::Kind::Chasing, {distance, 0, 0}));
        zombie->SetGetTarget({});
        zombie->StopMoving();
        t.Step(2);
        const int hits = gun.hits;
        const Vec3 at = zombie->GetPosition();
        ShootAt({at.x, at.y + 5, 0});  // the middle of its body
        EXPECT_EQ(gun.hits, hits + 1);
        ASSERT_TRUE(zombie);
        EXPECT_EQ(zombie->healthSystem->health(), 70);
        zombie->entity().Destroy();
        t.Step(1);
    }
    // Under the cover block at (-60, 24), 8 high: aimed up, the muzzle is inside the block.
    player->transform().SetPosition({-60, 14, 0});
    Enemy& behind = static_cast<Enemy&>(game->Spawn(ShooterGame::Kind::Chasing, {-60, 31, 0}));
    behind.SetGetTarget({});
    behind.StopMoving();
    t.Step(2);
    const int hits = gun.hits;
    ShootAt({-60, 36, 0});
    EXPECT_EQ(gun.hits, hits);
    EXPECT_EQ(behind.healthSystem->health(), 100);
    EXPECT_TRUE(NoErrors());
}

TEST_F(ShooterGameTest, StrikesHurtThePlayerThroughTheGamesTargetAndDeathEndsTheTargetsThenRestarts) {
    player->transform().SetPosition({0, 0, 0});
    Enemy& zombie = static_cast<Enemy&>(game->Spawn(ShooterGame::Kind::Chasing, {10, 0, 0}));
    t.StepSeconds(2.0f);
    EXPECT_GT(game->strikesTaken, 0);
    EXPECT_EQ(player->healthSystem->health(), 100 - 2 * game->strikesTaken - game->shotsTaken);

    player->healthSystem->Damage(player->healthSystem->health());
    EXPECT_TRUE(game->playerDead);
    EXPECT_FALSE(zombie.HasGetTarget());
    for (const Ref<EnemyAim>& e : EnemyAim::enemyList())
        if (e) {
            EXPECT_FALSE(e->HasGetTarget());
        }
    t.Step(1);
    EXPECT_TRUE(NoErrors());  // no enemy asks a target function that has nothing to give
    int loads = t.log().Count("Scene Shooter loaded: 31 entities");
    t.StepSeconds(game->restartDelay + 0.1f);
    EXPECT_EQ(t.log().Count("Scene Shooter loaded: 31 entities"), loads + 1);
    ShooterGame* fresh = t.scene().Find("Game")->GetComponent<ShooterGame>();
    EXPECT_FALSE(fresh->playerDead);
    EXPECT_NE(PlayerAim::instance(), nullptr);
    EXPECT_EQ(PlayerAim::instance()->healthSystem->health(), 100);
    EXPECT_TRUE(NoErrors());
}

// A zombie's blow lands about a third of a second after it starts its strike: a player who has run out of
// its reach by then is not hurt, one who stood still is.
TEST_F(ShooterGameTest, AStrikeLandsOnAPlayerInReachAndMissesOneWhoRanOff) {
    for (bool runs : {false, true}) {
        SCOPED_TRACE(runs ? "runs off" : "stands");
        player->transform().SetPosition({0, 0, 0});
        Ref<Enemy> zombie = &static_cast<Enemy&>(game->Spawn(ShooterGame::Kind::Chasing, {14, 0, 0}));
        t.Step(1);
        ASSERT_EQ(zombie->state, Enemy::State::Attacking);
        const int health = player->healthSystem->health();
        const int strikes = game->strikesTaken;
        while (zombie->state == Enemy::State::Attacking) {
            if (runs) player->transform().SetPosition(player->GetPosition() + Vec3{-PlayerAim::SPEED * t.dt(), 0, 0});
            t.Step(1);
        }
        EXPECT_EQ(game->strikesTaken, strikes + (runs ? 0 : 1));
        EXPECT_EQ(player->healthSystem->health(), health - (runs ? 0 : game->chaseHitDamage));
        zombie->entity().Destroy();
        t.Step(1);
    }
    EXPECT_TRUE(NoErrors());
}

TEST_F(ShooterGameTest, AClearedWaveBringsABiggerOneAndGivesThePlayerSomeHealthBack) {
    t.StepSeconds(1.0f + 4 * game->spawnInterval + 0.1f);
    ASSERT_EQ(game->spawned, 4);
    player->healthSystem->Damage(50);
    for (const Ref<Enemy>& e : Enemy::enemyList())
        while (e && !e->IsDead()) e->Damage(static_cast<Enemy::IEnemyTargetable&>(*player));
    for (const Ref<EnemyAim>& e : EnemyAim::enemyList())
        if (e && !e->IsDead()) e->Damage(static_cast<EnemyAim::IEnemyTargetable&>(*player));
    EXPECT_EQ(game->kills, 4);
    const int health = player->healthSystem->health();  // 50 less, and what a zombie may have struck
    t.Step(1);
    EXPECT_EQ(game->AliveCount(), 0);
    EXPECT_EQ(game->wave, 1);
    t.StepSeconds(game->wavePause + 0.1f);
    EXPECT_EQ(game->wave, 2);
    EXPECT_EQ(game->toSpawn + game->spawned, 4 + game->waveGrowth);
    EXPECT_EQ(player->healthSystem->health(), health + game->healPerWave);
    EXPECT_TRUE(NoErrors());
}

// Every shot is heard: the player's and each gunman's, each from the character's own source.
TEST_F(ShooterGameTest, EveryShotOfThePlayerAndOfAGunmanIsHeard) {
    player->transform().SetPosition({0, 0, 0});
    AudioSource* playerGun = player->entity().GetComponent<AudioSource>();
    ASSERT_NE(playerGun, nullptr);
    const int heard = playerGun->playCount();
    ShootAt({40, 40, 0});
    ShootAt({-40, 40, 0});
    EXPECT_EQ(player->entity().Require<ShooterGun>().shotsFired, 2);
    EXPECT_EQ(playerGun->playCount(), heard + 2);

    EnemyAim& gunman = static_cast<EnemyAim&>(game->Spawn(ShooterGame::Kind::Aiming, {30, 0, 0}));
    AudioSource* enemyGun = gunman.entity().GetComponent<AudioSource>();
    ASSERT_NE(enemyGun, nullptr);
    t.Step(2);  // in range: it fires at once
    EXPECT_EQ(enemyGun->playCount(), 1);
    EXPECT_TRUE(NoErrors());
}

// Opened from the sandbox list the scene gets a BACK button in its top left corner; the health bar and the
// counters must not lie under it.
TEST_F(ShooterGameTest, TheHealthBarAndTheCountersKeepClearOfTheSandboxsBackButton) {
    t.Build(R"({"name": "Sandbox", "components": [{"type": "SandboxReturn"}]})");
    t.Step(1);
    auto rectOf = [this](const std::string& path) { return t.Find(path).GetComponent<RectTransform>()->ScreenRect(); };
    const Rect back = rectOf("Sandbox/Canvas/Back");
    ASSERT_GT(back.width, 0.0f);
    for (const char* path : {"UI/HealthBar", "UI/HealthBar/frame", "UI/WaveLabel"}) {
        SCOPED_TRACE(path);
        const Rect r = rectOf(path);
        EXPECT_TRUE(r.x >= back.xMax() || back.x >= r.xMax() || r.y >= back.yMax() || back.y >= r.yMax());
    }
}

TEST_F(ShooterGameTest, AWalkingCharacterLeavesAFootprintEveryStepLength) {
    ShooterTracks& tracks = *t.scene().Find("Game")->GetComponent<ShooterTracks>();
    player->transform().SetPosition({-60, -10, 0});
    t.Step(1);
    int before = tracks.footprints;
    t.PlayScript("0 key down D\n60 key up D\n");
    t.Step(61);  // 50 units in a second
    EXPECT_NEAR(tracks.footprints - before, 50.0f / tracks.stepLength, 1.0f);
    ASSERT_NE(effects::FootprintParticleSystemHandler::Instance(), nullptr);
}

}  // namespace
}  // namespace ms::characters
