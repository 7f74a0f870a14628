/*
 * Drives a player with a sword through simulated clicks and held keys, then checks the swing
 * animation, the player's position and the slash effect. What a click does is read right after
 * ClickAt, while endings and clean-up are waited for with Step or StepUntil. Slashes are found by
 * the SpriteAnimator they carry, so their number comes from the scene itself and not from the
 * sword.
 */
#include <vector>

#include <gtest/gtest.h>

#include "characters/PlayerSword.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/SpriteAnimator.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/BodyPartPlayerFixture.h"

namespace ms::test {
namespace {

using characters::Player_Base;
using characters::PlayerSword;

class PlayerSwordScene : public BodyPartControllerScene<PlayerSword> {
protected:
    PlayerSwordScene() : BodyPartControllerScene("PlayerSword") {}
    PlayerSword& sword = controller;

    // Counts a slash as gone once its destruction is requested, even if FindAll still returns it.
    // Any other SpriteAnimator in the scene would be counted too.
    std::vector<Entity*> Slashes() {
        std::vector<Entity*> out;
        for (kit::SpriteAnimator* a : t.scene().FindAll<kit::SpriteAnimator>())
            if (!a->entity().IsDestroyRequested()) out.push_back(&a->entity());
        return out;
    }
    std::string_view Swing() const { return base.GetUnitAnimation().GetActiveAnimTypeName(); }
};

TEST_F(PlayerSwordScene, QuickClicksAlternateTheSwingsAndOnlyTheSecondSwingsSlashIsMirrored) {
    t.Step(1);
    ClickAt(0, -40);
    EXPECT_EQ(Swing(), "dSwordTwoHandedBack_Sword");
    EXPECT_EQ(sword.state(), PlayerSword::State::Attacking);
    ASSERT_NE(sword.lastSlash(), nullptr);
    EXPECT_GT(sword.lastSlash()->localScale().y, 0.0f);
    t.Step(2);
    ClickAt(0, -40);
    EXPECT_EQ(Swing(), "dSwordTwoHandedBack_Sword2");
    EXPECT_LT(sword.lastSlash()->localScale().y, 0.0f);
    // Only y is flipped: a negative x as well would make a half turn, not a mirror image.
    EXPECT_GT(sword.lastSlash()->localScale().x, 0.0f);
    t.Step(2);
    ClickAt(0, -40);  // during the second swing: the first again
    EXPECT_EQ(Swing(), "dSwordTwoHandedBack_Sword");
    EXPECT_GT(sword.lastSlash()->localScale().y, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return sword.state() == PlayerSword::State::Normal; }));
    t.Step(1);        // standing: idle
    // The swing that just ended was the first one, so plain alternation would give the second
    // here.
    ClickAt(0, -40);  // after a swing has ended: the first swing
    EXPECT_EQ(Swing(), "dSwordTwoHandedBack_Sword");
    EXPECT_GT(sword.lastSlash()->localScale().y, 0.0f);
    ExpectNoErrors();
}

TEST_F(PlayerSwordScene, EverySwingLeavesOneSlashThatRemovesItselfOnceItsFramesHaveShown) {
    auto frame = [&] { return static_cast<int>(t.engine().time().frameCount()); };
    t.Step(1);
    ClickAt(0, 40);
    int firstAt = frame();
    ASSERT_EQ(Slashes().size(), 1u);
    kit::SpriteAnimator& frames = *Slashes()[0]->GetComponent<kit::SpriteAnimator>();
    ASSERT_GT(frames.frames.size(), 1u);
    // Sprites divided by framesPerSecond gives seconds, and 80 engine frames pass in each: 8
    // sprites at 20 per second would show for 32 frames. Worked out now, while the first slash
    // still exists.
    const int showFrames = static_cast<int>(80.0f * static_cast<float>(frames.frames.size()) / frames.framesPerSecond);
    t.Step(3);
    ClickAt(0, 40);
    int secondAt = frame();
    EXPECT_EQ(Slashes().size(), 2u);
    // Each is gone once its last frame has had its time (counted from the frame after its swing).
    ASSERT_TRUE(StepUntil([&] { return Slashes().size() == 1u; }));
    EXPECT_GE(frame() - firstAt, showFrames - 1);
    EXPECT_LE(frame() - firstAt, showFrames + 2);
    ASSERT_TRUE(StepUntil([&] { return Slashes().empty(); }));
    EXPECT_GE(frame() - secondAt, showFrames - 1);
    EXPECT_LE(frame() - secondAt, showFrames + 2);
    // The wait above ends when destruction is requested; one more step lets it take effect before
    // lastSlash is read.
    t.Step(1);
    EXPECT_EQ(sword.lastSlash(), nullptr);
    ExpectNoErrors();
}

TEST_F(PlayerSwordScene, WithoutAnEnemyTheSwingLungesAndTheSlashLiesThirteenAheadTurnedToTheSwing) {
    Zombie("FarAway", -60, 0);
    t.Step(1);
    ClickAt(-30, 40);  // direction (-0.6, 0.8)
    // The lunge covers 4 units: 4 * (-0.6, 0.8) = (-2.4, 3.2). The slash is measured from there,
    // which puts it at (-10.2, 13.6).
    EXPECT_NEAR(position().x, -2.4f, 1e-4f);
    EXPECT_NEAR(position().y, 3.2f, 1e-4f);
    Transform& slash = *sword.lastSlash();
    EXPECT_NEAR(slash.position().x, -2.4f - 0.6f * 13.0f, 1e-4f);
    EXPECT_NEAR(slash.position().y, 3.2f + 0.8f * 13.0f, 1e-4f);
    EXPECT_NEAR(slash.localEulerAngles().z, 127.0f, 1e-4f);  // 126.87 in whole degrees
    ExpectNoErrors();
}

TEST_F(PlayerSwordScene, NearAnEnemyTheSwingStopsTwelveShortAndTheSlashLiesOneBeyondIt) {
    KitEnemy& zombie = Zombie("Zombie", 20, -8);
    t.Step(1);
    ClickAt(40, 0);
    Vec3 enemyAt = zombie.GetPosition();
    // The player started at the origin, so this is its direction to the enemy, which the swing
    // follows instead of the click's (1, 0). Of about 21.5 units it covers 9.5, and the slash ends
    // up 13 from the player, as in a free lunge.
    Vec3 line = enemyAt.Normalized();
    EXPECT_NEAR(Distance(position(), enemyAt), 12.0f, 1e-4f);
    Vec3 slash = sword.lastSlash()->position();
    EXPECT_LT(Distance(slash, enemyAt + line * 1.0f), 1e-4f);
    EXPECT_NEAR(sword.lastSlash()->localEulerAngles().z, static_cast<float>(kit::WholeDegreeAngleOfVector(line)),
                1e-4f);
    EXPECT_EQ(zombie.health(), zombie.maxHealth);  // the swing hurts nobody
    ExpectNoErrors();
}

TEST_F(PlayerSwordScene, WalksWithTheKeysAndDamageKnockbackFlashesRed) {
    HoldKeys({"A", "W"}, 40);
    EXPECT_NEAR(position().x, -25.0f * 0.70710678f, 1e-3f);
    EXPECT_NEAR(position().y, 25.0f * 0.70710678f, 1e-3f);
    EXPECT_EQ(Swing(), "dBareHands_Walk");
    Vec3 before = position();
    sword.DamageKnockback({1, 0, 0}, 5.0f);
    EXPECT_NEAR(position().x, before.x + 5.0f, 1e-4f);
    MeshRenderer& body = *t.Find("Player/Body").GetComponent<MeshRenderer>();
    EXPECT_EQ(body.material().tint().a, 1.0f);
    t.Step(14);
    EXPECT_LE(body.material().tint().a, 0.0f);
    EXPECT_EQ(PlayerSword::instance.Get(), &sword);
    ExpectNoErrors();
}

}  // namespace
}  // namespace ms::test
