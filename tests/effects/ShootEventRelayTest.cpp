/*
 * Checks that shots fired by ShootingScript reach the gun arms' OnShoot event through the relay,
 * and that the effects follow from there. The fixture loads a real scene and counts bullets at the
 * gun separately from the events at the arms, so a silent arm can be told from a gun that did not
 * fire. The last test builds a small scene of its own to check where a shot's line ends.
 */
#include "effects/ShootEventRelay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "effects/Testing.h"
#include "effects/WeaponTracer.h"
#include "match/PlayerAimWeapon.h"
#include "match/ShootingScript.h"
#include "platform/core/Direction.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MuzzleFlash.h"
#include "platform/kit/ShellSpawner.h"
#include "platform/physics2d/Physics2D.h"
#include "tests/support/Harness.h"

namespace ms::effects {
namespace {

// Reads a scene from the assets folder as text; a file that cannot be opened gives an empty
// string.
std::string SceneText(const std::string& name) {
    std::ifstream in(ms::test::AssetsDir() / "scenes" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A scene with the marine, its guns ready to fire and a count of what each gun arm reports.
class MarineShots : public ::testing::Test {
protected:
    ms::test::TestEngine t;
    match::ShootingScript* guns = nullptr;
    match::PlayerAimWeapon* left = nullptr;
    match::PlayerAimWeapon* right = nullptr;
    std::vector<match::OnShootEventArgs> reported;
    int bullets = 0;

    void Load(const std::string& scene) {
        t.LoadSceneJson(SceneText(scene), scene);
        guns = t.Find("Marine").GetComponent<match::ShootingScript>();
        left = t.Find("Marine/ArmLeft").GetComponent<match::PlayerAimWeapon>();
        right = t.Find("Marine/ArmRight").GetComponent<match::PlayerAimWeapon>();
        ASSERT_TRUE(guns && left && right);
        // Listens to both arms, because which one is active depends on the aim; the total then
        // holds for either.
        for (match::PlayerAimWeapon* arm : {left, right})
            arm->OnShoot.Subscribe(*arm, [this](Object*, const match::OnShootEventArgs& e) { reported.push_back(e); });
        guns->OnBulletFired.Subscribe(*guns, [this](Object*, const match::BulletFiredArgs&) { ++bullets; });
        // The match holds its guns back during the intro (from its first frame on); here they are free to
        // fire once recharged.
        t.Step();
        guns->SetEnabled(true);
        // Gives the guns time to recharge, so the first Action() in a test fires.
        t.StepSeconds(0.5f);
    }
};

TEST_F(MarineShots, OnTheFiringRangeEveryShotRaisesTheActiveArmsEventAndItsEffects) {
    Load("FiringRange");
    ASSERT_NE(t.Find("ShotEffects").GetComponent<ShootEventRelay>(), nullptr);
    guns->Action();
    ASSERT_EQ(bullets, 1);
    ASSERT_EQ(reported.size(), 1u);
    // Read in the same frame as the shot, before anything moves, so its muzzle and angle still
    // match those of the bullet.
    const match::ShootingScript::Shot shot = guns->ShotGeometry();
    const match::OnShootEventArgs& e = reported[0];
    EXPECT_EQ(e.gunEndPointPosition, shot.muzzle);
    const Vec3 along = (e.shootPosition - e.gunEndPointPosition);
    // 12 units is the full range of a free shot, the same length ShotEnd gives below when nothing
    // is in the way.
    EXPECT_NEAR(along.Length(), 12.0f, 1e-3f) << "nothing on the range stops it short";
    EXPECT_NEAR(std::remainder(kit::AngleOfVector(along) - shot.angle, 360.0f), 0.0f, 1e-2f);
    EXPECT_EQ(e.shellPosition.z, 0.0f);
    EXPECT_LT(Distance(e.shellPosition, e.gunEndPointPosition), 2.0f) << "the shell leaves the gun itself";

    EXPECT_EQ(t.scene().FindAll<WeaponTracer>().size(), 1u);
    EXPECT_EQ(t.scene().FindAll<kit::MuzzleFlash>().size(), 1u);
    EXPECT_EQ(kit::ShellSpawner::Instance(t.engine()).shellCount(), 1);

    // Waits out the recharge, or the second Action() would not fire.
    t.StepSeconds(0.3f);
    guns->Action();
    EXPECT_EQ(reported.size(), 2u);
    t.Step();
    EXPECT_FALSE(t.log().Contains("Error in"));
}

TEST_F(MarineShots, ASpreadShotReportsEachOfItsFiveBullets) {
    Load("FiringRange");
    guns->SwitchMode(match::GunMode::Spread);
    guns->Action();
    EXPECT_EQ(bullets, 5);
    EXPECT_EQ(reported.size(), 5u);
    // One tracer per bullet shows that the effects run for each report, not once per pull of the
    // trigger.
    EXPECT_EQ(t.scene().FindAll<WeaponTracer>().size(), 5u);
}

TEST_F(MarineShots, InTheMatchTheArmsEventStaysSilent) {
    Load("SampleScene");
    // The match scene has no relay, so nothing passes the guns' shots on to the arms, and the
    // effects that hang on their event stay away too.
    EXPECT_TRUE(t.scene().FindAll<ShootEventRelay>().empty());
    guns->Action();
    EXPECT_EQ(bullets, 1) << "the gun did fire";
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(t.scene().FindAll<WeaponTracer>().empty());
}

TEST(ShootEventRelay, AShotStopsAtTheFirstColliderItsBulletWouldHitButNotAtTheMarine) {
    ms::test::TestEngine t;
    t.BuildAll(R"([
      {"name": "BulletTemplate", "active": false, "layer": 14, "components": []},
      {"name": "Shooter", "layer": 9, "components": [
        {"type": "Body2D", "bodyType": "static"}, {"type": "BoxCollider2D", "size": [2, 2]},
        {"type": "ShootingScript", "bullet": "BulletTemplate"}]},
      {"name": "Wall", "layer": 8, "position": [8, 0, 0], "components": [
        {"type": "Body2D", "bodyType": "static"}, {"type": "BoxCollider2D", "size": [2, 10]}]},
      {"name": "Ghost", "layer": 11, "position": [4, 0, 0], "components": [
        {"type": "Body2D", "bodyType": "static"}, {"type": "BoxCollider2D", "size": [2, 10]}]},
      {"name": "Relay", "components": [{"type": "ShootEventRelay", "shootingScript": "Shooter#ShootingScript"}]}
    ])");
    // Bullets are on layer 14, as their template is, and now ignore layer 11. Ghost spans x = 3 to
    // 5 and would otherwise stop the shot at 3.
    t.engine().Get<Physics2D>().IgnoreLayerCollision(14, 11);
    t.Step(2);
    auto& relay = *t.Find("Relay").GetComponent<ShootEventRelay>();
    // The wall is centred on x = 8 and 2 wide, so its near face is at 7. The line starts inside
    // the shooter's own box, which must not stop it.
    EXPECT_NEAR(Distance(relay.ShotEnd({0, 0, 0}, 0.0f), {7, 0, 0}), 0.0f, 1e-3f) << "the wall's near face";
    // To the left only the shooter's box is in the way, so the shot runs its full 12 units.
    EXPECT_NEAR(Distance(relay.ShotEnd({0, 0, 0}, 180.0f), {-12, 0, 0}), 0.0f, 1e-3f) << "free: the range";
}

}  // namespace
}  // namespace ms::effects
