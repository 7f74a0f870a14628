/*
 * Drives an aiming player with scripted keys and mouse, and hurts it by calling Damage directly.
 * The fixture builds the camera, the assets and the player, and SetUp notes the engine time of
 * each shot its aim base reports. From there the tests check walking speed, firing rate, aiming,
 * and what the different enemies' strikes do up to the player's death.
 */
#include "characters/PlayerAim.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/kit/FlyingBody.h"
#include "tests/characters/AimFixture.h"

namespace ms::characters {
namespace {

// Owns the subscription to the shots and holds their times, so the list lives on an entity of the
// scene.
class ShotTimes final : public Behaviour {
public:
    std::vector<float> at;
};

class PlayerAimTest : public test::AimScene {
protected:
    Entity& camera = t.Build(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 100}]})");
    // Declared before assets, which names this template, because members are built in the order of
    // declaration.
    Entity& flyingTemplate =
        t.Build(R"({"name": "MarineBody", "active": false, "components": [{"type": "SpriteRenderer"}]})");
    Entity& assets = t.Build(R"({"name": "Assets", "components": [{"type": "GameAssets",
        "enemyFlyingBodyTemplate": "MarineBody", "enemyTemplate": "MarineBody", "tracerMaterial": "art/effects/tracer"}]})");
    Entity& entity = Character("Player", 0, 0, R"({"type": "CharacterAim_Base"}, {"type": "PlayerAim"},
        {"type": "Body2D", "bodyType": "kinematic"}, {"type": "CircleCollider", "radius": 3.6, "offset": [0, 5]})");
    PlayerAim& player = entity.Require<PlayerAim>();
    ShotTimes& shots = entity.AddComponent<ShotTimes>();

    void SetUp() override {
        player.playerBase->OnShoot.Subscribe(shots,
                                             [this](CharacterAim_Base*, const CharacterAim_Base::OnShootEventArgs&) {
                                                 shots.at.push_back(t.engine().time().time());
                                             });
    }
};

TEST_F(PlayerAimTest, OppositeKeysResolveDownAndRightAtFullSpeed) {
    struct Case {
        const char* keys;
        Vec3 dir;
    };
    // A diagonal is scaled to length 1, so each axis moves at 50 x 0.707, about 35.4 units a
    // second, and not at 50.
    const float d = 1.0f / std::sqrt(2.0f);
    // S wins over W and D over A, so all four keys together come out as down and right.
    const Case cases[] = {{"W S", {0, -1, 0}}, {"A D", {1, 0, 0}}, {"W A S D", {d, -d, 0}}, {"W A", {-d, d, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string down, up;
        for (const char* k = c.keys; *k; ++k)
            if (*k != ' ') {
                down += std::string("0 key down ") + *k + "\n";
                up += std::string("0 key up ") + *k + "\n";
            }
        t.PlayScript(down);
        Vec3 before = entity.transform().position();
        t.Step(1);
        Vec3 moved = entity.transform().position() - before;
        EXPECT_NEAR(moved.x, c.dir.x * 50.0f * t.dt(), 1e-4f);
        EXPECT_NEAR(moved.y, c.dir.y * 50.0f * t.dt(), 1e-4f);
        t.PlayScript(up);
        // Gives the releases a frame to arrive; otherwise these keys would still count as held in
        // the next case.
        t.Step(1);
    }
}

TEST_F(PlayerAimTest, HoldingTheButtonFiresAtOnceThenEveryOneHundredFiftyMilliseconds) {
    t.PlayScript("0 mouse move 1000 360\n0 mouse down 0\n");
    t.StepSeconds(1.0f);
    // One shot at once and one each 0.15 s up to 0.90 s make seven. Shots can only fall on whole
    // frames, which may push the last one out of the second.
    ASSERT_GE(shots.at.size(), 6u);
    EXPECT_LE(shots.at.size(), 7u);
    for (size_t i = 1; i < shots.at.size(); ++i) EXPECT_GE(shots.at[i] - shots.at[i - 1], 0.15f - 1e-4f);

    // Releasing and pressing again at once does not fire sooner.
    float last = shots.at.back();
    t.PlayScript("0 mouse up 0\n1 mouse down 0\n");
    // Looks one frame ahead, so that no step in the loop reaches the moment the next shot is due;
    // the extra millisecond keeps rounding from letting it in early.
    while (t.engine().time().time() + t.dt() < last + 0.15f - 1e-3f) {
        t.Step(1);
        EXPECT_EQ(shots.at.back(), last);
    }
    t.StepSeconds(0.05f);
    EXPECT_GT(shots.at.back(), last);
}

TEST_F(PlayerAimTest, TheWeaponFollowsTheMouseWhileStandingWithoutShooting) {
    t.PlayScript("0 mouse move 1000 360\n");
    t.Step(2);
    EXPECT_GT(player.playerBase->aimDir.x, 0.9f);
    // Screen y counts downwards, so a smaller y turns the weapon up.
    t.PlayScript("0 mouse move 640 100\n");
    t.Step(2);
    EXPECT_GT(player.playerBase->aimDir.y, 0.9f);
    EXPECT_TRUE(shots.at.empty());
    EXPECT_EQ(entity.transform().position(), Vec3{});
    EXPECT_TRUE(NoErrors());
}

TEST_F(PlayerAimTest, StrikesOfTheChasingAndTheKitEnemyChangeNothing) {
    Entity& zombie = t.Build(R"({"name": "Zombie", "position": [5, 0, 0], "components": [{"type": "EnemyBase"},
        {"type": "Enemy"}, {"type": "KitEnemy"}], "children": [{"name": "Body", "components": [{"type": "MeshFilter"},
        {"type": "MeshRenderer", "material": "bodyparts/zombie.png"}]}]})");
    t.Step(1);
    // PlayerAim takes damage from several kinds of enemy; the cast picks the Damage of this one
    // interface, as a caller that knows only the interface would.
    static_cast<Enemy::IEnemyTargetable&>(player).Damage(zombie.Require<Enemy>());
    static_cast<KitEnemyTarget&>(player).Damage(zombie.Require<KitEnemy>());
    EXPECT_EQ(player.healthSystem->health(), 100);
    EXPECT_EQ(entity.transform().position(), Vec3{});
}

TEST_F(PlayerAimTest, AimingEnemyHitsKnockBackAndTheHundredthDestroysWithoutOne) {
    Entity& gunman = Character("Gunman", -20, 0, R"({"type": "CharacterAim_Base"}, {"type": "EnemyAim"})");
    EnemyAim& attacker = gunman.Require<EnemyAim>();
    t.Step(1);
    EXPECT_EQ(PlayerAim::instance(), &player);
    // Each hit takes 1 health and pushes the player 2.5 units away from the gunman on its left, so
    // 99 hits leave 1 health and x at 247.5.
    for (int hit = 1; hit <= 99; ++hit) player.Damage(attacker);
    EXPECT_EQ(player.healthSystem->health(), 1);
    EXPECT_NEAR(entity.transform().position().x, 99 * 2.5f, 1e-2f);
    t.Step(1);  // the collider follows the knock-backs
    Vec3 at = entity.transform().position();
    // Sharing ownership keeps the kit object readable after the player's death, so it can be asked
    // whether it was destroyed.
    std::shared_ptr<KitObject> unit = player.playerBase->vObject;
    player.Damage(attacker);
    EXPECT_TRUE(player.IsDead());
    // The hit that kills does not push, so the player dies where the 99th hit left it.
    EXPECT_EQ(entity.transform().position(), at);
    EXPECT_TRUE(unit->IsDestroyed());
    // A second shot reaching the body before it is gone at the end of the frame does nothing more.
    attacker.characterBase->ShootTarget(at + Vec3{0, 5, 0});
    EXPECT_EQ(player.healthSystem->health(), 0);
    t.Step(1);
    EXPECT_EQ(t.scene().Find("Player"), nullptr);
    EXPECT_EQ(PlayerAim::instance(), nullptr);  // the static instance never hands out a destroyed player
    EXPECT_EQ(t.scene().FindAll<kit::FlyingBody>().size(), 1u);  // one body, not two
    EXPECT_TRUE(NoErrors());
}

}  // namespace
}  // namespace ms::characters
