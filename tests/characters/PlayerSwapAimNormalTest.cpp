/*
 * Checks a weapon switcher that shares one character between two sets of behaviours: an aiming set
 * for pistol and shotgun, and a melee set for punch and sword. A switch must enable one set,
 * disable the other and hand the body mesh to the skeleton now in use, which the two Expect
 * helpers verify together. Shots are raised directly on the aiming component's event, and the
 * tests then count the tracers, shells and popups that result. The rest covers shell directions,
 * tint flashes and a strike interrupted by a switch.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/PlayerSwapAimNormal.h"
#include "effects/WeaponTracer.h"
#include "platform/kit/MuzzleFlash.h"
#include "platform/kit/PopupText.h"
#include "platform/kit/ShellSpawner.h"
#include "platform/kit/TintFlash.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/TextLabel.h"
#include "tests/characters/BodyPartPlayerFixture.h"

namespace ms::test {
namespace {

using characters::CharacterAim_Base;
using characters::Player_Base;
using characters::PlayerAim;
using characters::PlayerPunch;
using characters::PlayerSwapAimNormal;
using characters::PlayerSword;
using Weapon = PlayerSwapAimNormal::WeaponType;

// Members are initialized in declaration order, so the assets entity is built before the player,
// and the player before the references into its components. Moving a reference above the player
// would make it read an entity that does not exist yet.
class WeaponSwap : public BodyPartPlayerScene {
protected:
    WeaponSwap() : BodyPartPlayerScene(false) {}
    Entity& shotAssets = t.Build(R"({"name": "ShotAssets", "components": [{"type": "GameAssets",
        "tracerMaterial": "art/effects/tracer", "impactEffectTemplate": "template:Impact",
        "swordSlashTemplate": "template:SwordSlashFrames", "kitEnemyTemplate": "template:KitZombie"}]})");
    Entity& player = Player(R"([{"type": "CharacterAim_Base"}, {"type": "PlayerAim"}, {"type": "Player_Base"},
        {"type": "PlayerPunch"}, {"type": "PlayerSword"}, {"type": "TintFlash"}, {"type": "PlayerSwapAimNormal"}])");
    PlayerSwapAimNormal& swap = *player.GetComponent<PlayerSwapAimNormal>();
    CharacterAim_Base& aimBase = *player.GetComponent<CharacterAim_Base>();
    PlayerAim& aim = *player.GetComponent<PlayerAim>();
    Player_Base& base = *player.GetComponent<Player_Base>();
    PlayerPunch& punch = *player.GetComponent<PlayerPunch>();
    PlayerSword& sword = *player.GetComponent<PlayerSword>();
    MeshFilter& bodyMesh = *t.Find("Player/Body").GetComponent<MeshFilter>();

    /// Presses the keys together in the next frame.
    void Press(const std::vector<std::string>& keys) {
        // All the keys go down in the same frame and up in the next, and the two steps below cover
        // both, so no key is still held when the caller checks.
        std::string script;
        for (const std::string& k : keys) script += "0 key down " + k + "\n1 key up " + k + "\n";
        t.PlayScript(script);
        t.Step(2);
    }
    // The gun is passed separately from the weapon because the two can differ: an unknown weapon
    // value is kept as it is while the character holds the pistol.
    void ExpectAimed(Weapon weapon, CharacterAim_Base::WeaponType gun) {
        EXPECT_EQ(swap.weaponType(), weapon);
        EXPECT_TRUE(aimBase.enabled());
        EXPECT_TRUE(aim.enabled());
        EXPECT_TRUE(aimBase.vObject->IsEnabled());
        EXPECT_EQ(aimBase.weaponType(), gun);
        EXPECT_FALSE(base.enabled());
        EXPECT_FALSE(punch.enabled());
        EXPECT_FALSE(sword.enabled());
        EXPECT_EQ(bodyMesh.sharedMesh(), aimBase.unitSkeleton->mesh());
    }
    // Exactly one of punch and sword may be on, and the comparisons with the weapon check both the
    // enabled and the disabled one. The body mesh must belong to the melee skeleton, or the
    // character would be drawn in the pose of the other one.
    void ExpectClose(Weapon weapon) {
        EXPECT_EQ(swap.weaponType(), weapon);
        EXPECT_FALSE(aimBase.enabled());
        EXPECT_FALSE(aim.enabled());
        EXPECT_FALSE(aimBase.vObject->IsEnabled());
        EXPECT_TRUE(base.enabled());
        EXPECT_EQ(punch.enabled(), weapon == Weapon::Punch);
        EXPECT_EQ(sword.enabled(), weapon == Weapon::Sword);
        EXPECT_EQ(bodyMesh.sharedMesh(), base.GetUnitSkeleton().mesh());
    }
    int Tracers() { return static_cast<int>(t.scene().FindAll<effects::WeaponTracer>().size()); }
    int Shells() { return kit::ShellSpawner::Instance(t.engine()).shellCount(); }
    // Raises the event without mouse input, so a test picks the exact muzzle and target points and
    // no frame passes between two shots.
    void Shoot(Vec3 from, Vec3 to) { aimBase.OnShoot.Raise(&aimBase, {from, to}); }
};

TEST_F(WeaponSwap, BeforeTheFirstFrameOnlyTheMeleeBehavioursAreOffThenThePistolIsInHand) {
    EXPECT_FALSE(base.enabled());
    EXPECT_FALSE(punch.enabled());
    EXPECT_FALSE(sword.enabled());
    t.Step(1);
    ExpectAimed(Weapon::Pistol, CharacterAim_Base::WeaponType::Pistol);
    ExpectNoErrors();
}

TEST_F(WeaponSwap, EachKeyHandsTheCharacterOverAndTheLastKeyOfAFrameWins) {
    t.Step(1);
    // The order within a pair does not matter: T with U and U with T both end with the sword. The
    // winner follows from which keys are down, not from how they are listed. The repeated T at the
    // end checks that choosing the current weapon again leaves it intact.
    const std::pair<std::vector<std::string>, Weapon> presses[] = {
        {{"T"}, Weapon::Punch},      {{"U"}, Weapon::Sword},        {{"I"}, Weapon::Shotgun},
        {{"Y"}, Weapon::Pistol},     {{"Y", "I"}, Weapon::Shotgun}, {{"T", "U"}, Weapon::Sword},
        {{"U", "T"}, Weapon::Sword}, {{"I", "T"}, Weapon::Shotgun}, {{"T"}, Weapon::Punch},
        {{"T"}, Weapon::Punch},
    };
    for (const auto& [keys, weapon] : presses) {
        Press(keys);
        SCOPED_TRACE(keys[0] + (keys.size() > 1 ? "+" + keys[1] : ""));
        if (weapon == Weapon::Pistol || weapon == Weapon::Shotgun)
            ExpectAimed(weapon, weapon == Weapon::Pistol ? CharacterAim_Base::WeaponType::Pistol
                                                         : CharacterAim_Base::WeaponType::Shotgun);
        else
            ExpectClose(weapon);
    }
    ExpectNoErrors();
}

TEST_F(WeaponSwap, SwitchingBetweenTheGunsRunsTheWholeHandOverAgain) {
    t.Step(1);
    // The empty mesh acts as a marker: if a switch from gun to gun skipped the hand-over, it would
    // stay on the body and the mesh check in ExpectAimed would fail. The same trick below covers
    // choosing Punch while Punch is already active.
    bodyMesh.SetSharedMesh(std::make_shared<Mesh>());  // as if another skeleton had drawn last
    swap.SetWeaponType(Weapon::Shotgun);
    ExpectAimed(Weapon::Shotgun, CharacterAim_Base::WeaponType::Shotgun);
    swap.SetWeaponType(Weapon::Punch);
    bodyMesh.SetSharedMesh(std::make_shared<Mesh>());
    swap.SetWeaponType(Weapon::Punch);
    ExpectClose(Weapon::Punch);
    swap.SetWeaponType(static_cast<Weapon>(7));  // an unknown value takes the pistol
    ExpectAimed(static_cast<Weapon>(7), CharacterAim_Base::WeaponType::Pistol);
}

TEST_F(WeaponSwap, APistolShotDrawsOneTracerAndOneShellAShotgunShotFiveAndThree) {
    t.Step(1);
    Shoot({0, 5, 0}, {60, 5, 0});
    EXPECT_EQ(Tracers(), 1);
    EXPECT_EQ(Shells(), 1);
    EXPECT_EQ(t.scene().FindAll<kit::MuzzleFlash>().size(), 1u);
    // The shot goes along +x from (0, 5), so 6 units behind the muzzle is (-6, 5); the shotgun's
    // shell starts 8 units behind.
    EXPECT_LT(Distance(swap.lastShellPosition(), {-6, 5, 0}), 1e-5f);  // behind the muzzle
    swap.SetWeaponType(Weapon::Shotgun);
    Shoot({0, 5, 0}, {60, 5, 0});
    // No frame has run since the pistol shot, so its tracer is still there and is counted with the
    // five new ones.
    EXPECT_EQ(Tracers(), 1 + 5);
    EXPECT_EQ(Shells(), 1 + 3);
    EXPECT_EQ(swap.tracersDrawn(), 6);
    EXPECT_EQ(swap.shotsDrawn(), 2);
    EXPECT_LT(Distance(swap.lastShellPosition(), {-8, 5, 0}), 1e-5f);
    // The pellets end within 20 units of the point shot at.
    for (effects::WeaponTracer* tracer : t.scene().FindAll<effects::WeaponTracer>()) {
        // An end point up to 20 units off a target 60 units away turns the shot by at most asin(20
        // / 60), about 19.5 degrees, whose cosine is 0.94. Hence x stays above 0.9 for the
        // pellets.
        Vec3 dir = tracer->shootDir;
        EXPECT_NEAR(dir.Length(), 1.0f, 1e-4f);
        EXPECT_GT(dir.x, 0.9f);
    }
    t.Step(10);
    EXPECT_EQ(Tracers(), 0);  // tracers are short-lived
    ExpectNoErrors();
}

TEST_F(WeaponSwap, ShellsFlyUpAndBackOnEitherSideOfTheShot) {
    t.Step(1);
    struct Side {
        Vec3 target;
        float sign;  // +1 counter-clockwise from the shot, -1 clockwise
    };
    // The side follows from the target's x: zero or more turns the shell counter-clockwise, less
    // than zero clockwise. Straight up, with x = 0, belongs to the first group.
    const Side sides[] = {{{40, 12, 0}, 1.0f}, {{0, 50, 0}, 1.0f}, {{-40, 12, 0}, -1.0f}, {{-30, -30, 0}, -1.0f}};
    for (const Side& side : sides) {
        Vec3 shot = side.target.Normalized();
        float lowest = 360.0f, highest = -360.0f;
        for (int i = 0; i < 60; ++i) {
            swap.SpawnBulletShellCasing({0, 0, 0}, side.target);
            Vec3 s = swap.lastShellDirection();
            // Signed angle from the shot to the shell, from the cross and dot products. Multiplied
            // by the side's sign, a shell at -100 degrees from a shot to the left counts as 100,
            // so one range of 95 to 130 serves both sides.
            float turn = std::atan2(shot.x * s.y - shot.y * s.x, shot.x * s.x + shot.y * s.y) * 180.0f / 3.14159265f;
            lowest = std::min(lowest, turn * side.sign);
            highest = std::max(highest, turn * side.sign);
        }
        EXPECT_GE(lowest, 95.0f - 1e-3f) << side.target.x;
        EXPECT_LE(highest, 130.0f + 1e-3f) << side.target.x;
        // Sixty draws from a band 35 degrees wide should spread over more than 15; a constant
        // angle would give a spread of 0.
        EXPECT_GT(highest - lowest, 15.0f) << "drawn at random";
    }
    // A quarter turn sends the shell straight up for a shot to the right and for one to the left,
    // because the rotation is mirrored.
    EXPECT_LT(Distance(PlayerSwapAimNormal::ShellDirection({1, 0, 0}, 90.0f), {0, 1, 0}), 1e-5f);
    EXPECT_LT(Distance(PlayerSwapAimNormal::ShellDirection({-1, 0, 0}, 90.0f), {0, 1, 0}), 1e-5f);
}

TEST_F(WeaponSwap, AShotThatMeetsAKitEnemyOnlySaysItCannotDamageIt) {
    t.Build(R"([{"name": "Dummy", "position": [30, 0, 0], "components": [{"type": "Body2D", "bodyType": "kinematic"},
                  {"type": "BoxCollider", "size": [6, 12], "offset": [0, 6]}, {"type": "EnemyBase"},
                  {"type": "KitEnemy", "chaseRange": 0}],
                 "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}]},
                {"name": "Wall", "position": [0, 40, 0], "components": [{"type": "Body2D", "bodyType": "static"},
                  {"type": "BoxCollider", "size": [40, 4]}]}])");
    t.Step(2);
    KitEnemy& dummy = *t.scene().Find("Dummy")->GetComponent<KitEnemy>();
    // The dummy's box spans x from 27 to 33 and y from 0 to 12, so a shot at height 5 meets it
    // before its end at x = 31.
    Shoot({0, 5, 0}, {31, 5, 0});  // into the dummy
    EXPECT_EQ(t.log().Count("Cannot Damage!"), 1);
    EXPECT_EQ(dummy.health(), dummy.maxHealth);
    // The player sees it too: the words rise over the dummy's head, one popup at a time however fast it fires.
    auto popups = [&] {
        std::vector<TextLabel*> labels;
        for (kit::PopupText* popup : t.scene().FindAll<kit::PopupText>())
            if (TextLabel* label = popup->GetComponent<TextLabel>(); label && label->text == "Cannot Damage!")
                labels.push_back(label);
        return labels;
    };
    ASSERT_EQ(popups().size(), 1u);
    Vec3 at = popups()[0]->transform().position();
    EXPECT_NEAR(at.x, 30.0f, 1e-4f);
    EXPECT_GT(at.y, 12.0f) << "over the dummy's head";
    Shoot({0, 5, 0}, {31, 5, 0});
    EXPECT_EQ(t.log().Count("Cannot Damage!"), 2);
    EXPECT_EQ(popups().size(), 1u);
    t.Step(120);
    EXPECT_TRUE(popups().empty()) << "the popup goes away";
    // The wall covers y from 38 to 42, so this ray does meet a collider, but one without a
    // KitEnemy, and nothing is reported.
    Shoot({0, 5, 0}, {0, 60, 0});   // into the wall
    Shoot({0, 5, 0}, {-50, 5, 0});  // into nothing
    Shoot({0, 5, 0}, {0, 5, 0});    // no length at all
    EXPECT_EQ(t.log().Count("Cannot Damage!"), 2);
    EXPECT_TRUE(popups().empty());
    swap.SetWeaponType(Weapon::Shotgun);
    Shoot({0, 5, 0}, {31, 5, 0});  // five tracers, one ray
    // One more line than before, not five: the hit is tested once per shot, however many tracers
    // are drawn.
    EXPECT_EQ(t.log().Count("Cannot Damage!"), 3);
    EXPECT_EQ(popups().size(), 1u);
    ExpectNoErrors();
}

TEST_F(WeaponSwap, OFlashesTheCharacterGreenAndThePotionsFlashGreenAndBlue) {
    t.Step(1);
    kit::TintFlash& flash = *player.GetComponent<kit::TintFlash>();
    Press({"O"});
    EXPECT_EQ(flash.tint().g, 1.0f);
    EXPECT_EQ(flash.tint().r, 0.0f);
    // Press has already run two frames, so the flash has begun to fade and only a lower bound can
    // be checked. The potion calls below are read with no frame between, so their alpha is still
    // exactly 1.
    EXPECT_GT(flash.tint().a, 0.7f);
    t.Step(20);
    EXPECT_FALSE(flash.IsFlashing());
    swap.ConsumeManaPotion();
    EXPECT_EQ(flash.tint().b, 1.0f);
    EXPECT_EQ(flash.tint().a, 1.0f);
    swap.ConsumeHealthPotion();
    EXPECT_EQ(flash.tint().g, 1.0f);
    EXPECT_EQ(flash.tint().b, 0.0f);
}

TEST_F(WeaponSwap, AStrikeCutShortByASwitchDoesNotLeaveTheControllerUnableToWalk) {
    t.Step(1);
    Press({"T"});
    ClickAt(0, 40);
    EXPECT_EQ(punch.state(), PlayerPunch::State::Attacking);
    // The punch never gets to finish on the skeleton it started on, so its state must not stay at
    // Attacking, which would block the keys once the fists are chosen again.
    Press({"U"});  // the sword takes over the skeleton before the punch completes
    ClickAt(40, 0);
    EXPECT_EQ(sword.state(), PlayerSword::State::Attacking);
    Press({"T"});
    // Taken after the strikes, since their lunges have moved the player. Sixteen frames are 0.2 s,
    // and at 50 units a second that makes the 10 units expected below.
    Vec3 before = player.transform().position();
    HoldKeys({"D"}, 16);
    EXPECT_NEAR(player.transform().position().x, before.x + 10.0f, 1e-3f);
    EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), "dBareHands_Walk");
    ExpectNoErrors();
}

}  // namespace
}  // namespace ms::test
