/*
 * Exercises a melee controller by simulating keys and clicks and then reading its state, position,
 * animation and the impact effects left in the scene. A click moves the character at once and puts
 * it in the Attacking state; the strike's animation frames later spawn the impacts, and its end
 * returns the state to Normal. That is why the tests check positions straight after the click but
 * wait with StepUntil for everything that follows. The expected distances rest on a frame of 1/80
 * second.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/PlayerPunch.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/kit/KitMath.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/BodyPartPlayerFixture.h"

namespace ms::test {
namespace {

using characters::Player_Base;
using characters::PlayerPunch;

class PlayerPunchScene : public BodyPartControllerScene<PlayerPunch> {
protected:
    PlayerPunchScene() : BodyPartControllerScene("PlayerPunch") {}
    PlayerPunch& punch = controller;

    // Matches root entities whose name begins with "Impact", as rfind with position 0 tests only
    // the start of the string. The order is that of the scene's roots, which the tests rely on to
    // tell the first impact from the second.
    std::vector<Entity*> Impacts() {
        std::vector<Entity*> out;
        for (Entity* e : t.scene().roots())
            if (e->name.rfind("Impact", 0) == 0) out.push_back(e);
        return out;
    }
};

struct WalkCase {
    std::vector<std::string> keys;
    Vec3 direction;
};

TEST_F(PlayerPunchScene, WalksAtFiftyUnitsASecondInEightDirectionsWithDownAndRightWinning) {
    const float d = 0.70710678f;
    // Opposite keys do not cancel out: down beats up and right beats left, so A, D and W together
    // go up and right. Diagonals are normalized, so each axis covers 25 * 0.7071 = 17.7 units, not
    // 25.
    const WalkCase cases[] = {
        {{"W"}, {0, 1, 0}},      {{"Up"}, {0, 1, 0}},       {{"S"}, {0, -1, 0}},          {{"Left"}, {-1, 0, 0}},
        {{"D"}, {1, 0, 0}},      {{"W", "S"}, {0, -1, 0}},  {{"A", "D"}, {1, 0, 0}},      {{"Up", "Down"}, {0, -1, 0}},
        {{"W", "D"}, {d, d, 0}}, {{"S", "A"}, {-d, -d, 0}}, {{"A", "D", "W"}, {d, d, 0}},
    };
    for (const WalkCase& c : cases) {
        // The cases run on from each other without a reset, so movement is measured from where the
        // last one ended.
        Vec3 start = position();
        HoldKeys(c.keys, 40);  // half a second
        Vec3 moved = position() - start;
        std::string keys;
        for (const auto& k : c.keys) keys += k + " ";
        EXPECT_NEAR(moved.x, c.direction.x * 25.0f, 1e-3f) << keys;
        EXPECT_NEAR(moved.y, c.direction.y * 25.0f, 1e-3f) << keys;
        EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), "dBareHands_Walk") << keys;
        t.Step(1);  // the keys are up: idle, standing still
        EXPECT_EQ(base.GetUnitAnimation().GetActiveAnimTypeName(), "dBareHands_Idle") << keys;
    }
    EXPECT_EQ(PlayerPunch::instance.Get(), &punch);
    ExpectNoErrors();
}

TEST_F(PlayerPunchScene, AClickWithNoEnemyInRangeLungesFourUnitsTowardsTheMouseAndShowsNoImpact) {
    Zombie("FarAway", 0, 60);  // 20 units beyond the reach of the lookup around (3.2, 2.4)
    t.Step(1);
    ClickAt(40, 30);
    EXPECT_EQ(punch.state(), PlayerPunch::State::Attacking);
    // The aim (40, 30) has length 50, so the direction is (0.8, 0.6) and a lunge of 4 units ends
    // at (3.2, 2.4).
    EXPECT_NEAR(position().x, 3.2f, 1e-4f);
    EXPECT_NEAR(position().y, 2.4f, 1e-4f);
    EXPECT_TRUE(base.IsPlayingPunchAnimation());
    ASSERT_TRUE(StepUntil([&] { return punch.state() == PlayerPunch::State::Normal; }));
    EXPECT_TRUE(Impacts().empty());
    ExpectNoErrors();
}

TEST_F(PlayerPunchScene, AClickNearAnEnemyDashesToTwelveUnitsShortOfItOnTheLineAndTheStrikeShowsTheImpact) {
    KitEnemy& zombie = Zombie("Zombie", 20, 10);
    t.Step(1);
    // Aimed off to the side: the point 4 units along the aim is within 20 of the zombie.
    ClickAt(30, 0);
    // Read after the click, so the 12 units are measured to where the zombie stands now.
    Vec3 enemyAt = zombie.GetPosition();
    EXPECT_NEAR(Distance(position(), enemyAt), 12.0f, 1e-4f);
    Vec3 line = enemyAt.Normalized();  // from the old position, the origin, through the enemy
    Vec3 p = position();
    // A zero cross product means the player lies on the line through the origin and the enemy.
    EXPECT_NEAR(p.x * line.y - p.y * line.x, 0.0f, 1e-4f);
    EXPECT_GT(p.x * line.x + p.y * line.y, 0.0f);  // between the origin and the enemy

    float angle = kit::AngleOfVector(line);
    // The angle is cut to whole degrees before it becomes a direction, and the expected offset
    // must do the same. For an enemy at (20, 10) the angle is 26.57, so the offset uses 26, while
    // the impact's rotation below keeps the fraction.
    Vec3 ahead = kit::VectorFromAngle(static_cast<int>(angle)) * 4.0f;
    // Frame 1's "SECOND" reports the left hand, frame 3's "HIT" the right: one impact each, 4 units ahead.
    ASSERT_TRUE(StepUntil([&] { return !Impacts().empty(); }));
    ASSERT_EQ(Impacts().size(), 1u);
    EXPECT_LT(Distance(Impacts()[0]->transform().position(), base.GetHandLPosition() + ahead), 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return Impacts().size() == 2u; }));
    Transform& impact = Impacts()[1]->transform();
    EXPECT_LT(Distance(impact.position(), base.GetHandRPosition() + ahead), 1e-4f);
    EXPECT_NEAR(std::fmod(impact.localEulerAngles().z + 360.0f, 360.0f), angle - 90.0f + 360.0f, 1e-3f);
    // The strike itself hurts nobody.
    EXPECT_EQ(zombie.health(), zombie.maxHealth);
    ASSERT_TRUE(StepUntil([&] { return punch.state() == PlayerPunch::State::Normal; }));
    ExpectNoErrors();
}

TEST_F(PlayerPunchScene, AClickDuringAPunchKicksAndDuringAKickPunchesAndNoWalkingWhileAttacking) {
    ClickAt(0, -40);
    EXPECT_TRUE(base.IsPlayingPunchAnimation());
    Vec3 afterLunge = position();
    EXPECT_NEAR(afterLunge.y, -4.0f, 1e-4f);
    // Eight frames are 0.1 s, in which walking would have covered 5 units.
    HoldKeys({"D"}, 8);
    EXPECT_EQ(position(), afterLunge);  // attacking: the keys do not move it
    ClickAt(0, -40);
    EXPECT_TRUE(base.IsPlayingKickAnimation());
    EXPECT_EQ(base.GetUnitAnimation().GetActiveDirection(), Direction8::Down);
    t.Step(4);
    ClickAt(40, -8);
    EXPECT_TRUE(base.IsPlayingPunchAnimation());
    EXPECT_EQ(base.GetUnitAnimation().GetActiveDirection(), Direction8::Right);
    ASSERT_TRUE(StepUntil([&] { return punch.state() == PlayerPunch::State::Normal; }));
    // A click after the strike has ended punches again: the ended punch is no longer playing.
    t.Step(1);
    ClickAt(40, -8);
    EXPECT_TRUE(base.IsPlayingPunchAnimation());
    ExpectNoErrors();
}

TEST_F(PlayerPunchScene, DamageKnockbackPushesAndFlashesRedThenTheFlashFadesWithinASixthOfASecond) {
    t.Step(1);
    MeshRenderer& body = *t.Find("Player/Body").GetComponent<MeshRenderer>();
    EXPECT_EQ(body.material().tint().a, 0.0f);
    punch.DamageKnockback({0, 1, 0}, 6.0f);
    EXPECT_NEAR(position().y, 6.0f, 1e-5f);
    Color tint = body.material().tint();
    EXPECT_EQ(tint.r, 1.0f);
    EXPECT_EQ(tint.g, 0.0f);
    EXPECT_EQ(tint.a, 1.0f);
    // A fade from 1 to 0 in a sixth of a second loses 6 per second: 0.1625 s leaves 0.025, and
    // 0.175 s gives -0.05. The alpha may therefore stop slightly below zero, which is why the
    // later checks compare with the stored value and not with 0.
    t.Step(13);  // 0.1625 s
    EXPECT_GT(body.material().tint().a, 0.0f);
    EXPECT_LT(body.material().tint().a, 0.05f);
    t.Step(1);  // 0.175 s
    float faded = body.material().tint().a;
    EXPECT_LE(faded, 0.0f);
    t.Step(5);
    EXPECT_EQ(body.material().tint().a, faded);  // no more writes once faded
    EXPECT_EQ(punch.tintColor().a, faded);
    ExpectNoErrors();
}

TEST_F(PlayerPunchScene, AStrikeWithoutAnImpactTemplateIsReportedAndTheCharacterGoesOn) {
    Zombie("Zombie", 20, 0);
    // Removed before the click, so the strike finds no template when its animation reaches the
    // impact.
    t.scene().Find("Assets")->GetComponent<GameAssets>()->impactEffectTemplate = nullptr;
    t.Step(1);
    ClickAt(20, 0);
    ASSERT_TRUE(StepUntil([&] { return punch.state() == PlayerPunch::State::Normal; }));
    EXPECT_TRUE(t.log().Contains("impactEffectTemplate"));
    HoldKeys({"W"}, 8);
    // Eight frames at 50 units a second make 5 units, so passing 4 shows that walking works again.
    EXPECT_GT(position().y, 4.0f);
}

}  // namespace
}  // namespace ms::test
