/*
 * Checks the marine's guns from the geometry of one shot up to what bullets do to an enemy. Most
 * tests set the gun flags and remaining counts directly, fire through Action or the held mega gun
 * button, and count or measure the Bullet entities left in the scene. Firing is limited by a
 * recharge time, so clicks go through a helper that waits it out first. The special guns share one
 * pattern: each shot uses up a charge, and after the last one the flag drops and single shots
 * return.
 */
#include "match/Bullet.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/match/RangeFixture.h"

namespace ms::match::test {
namespace {

class GunTest : public RangeFixture {
protected:
    void SetUp() override {
        RangeFixture::SetUp();
        FaceRight();  // the right gun's muzzle points right, along +x
    }
    AudioSource& shotSound() { return *t().Find("Sounds/Shot").GetComponent<AudioSource>(); }
    // Bullets already marked for destruction are left out, since the scene can still list them.
    // Tests index the result by firing order, so the order of AllEntities matters here.
    std::vector<Entity*> Bullets() {
        std::vector<Entity*> out;
        for (Entity* e : t().scene().AllEntities())
            if (e->name == "Bullet" && !e->IsDestroyRequested()) out.push_back(e);
        return out;
    }
    /// Clicks with the recharge time passed.
    void Click() {
        // The extra 0.02 s is one frame of the fixture's default step, which keeps rounding from
        // leaving the wait just short of the recharge time.
        t().StepSeconds(guns().recharge + 0.02f);
        guns().Action();
    }
    /// The direction every shot of the active gun takes (its geometry is tested on its own below).
    float Theta() { return guns().ShotGeometry().angle; }
    void ClearBullets() {
        for (Entity* b : Bullets()) b->Destroy();
        t().Step(1);
    }
};

TEST(ShotGeometry, AShotLeavesTheActiveMuzzleAtZeroDepthAlongItsBarrelLessItsDelay) {
    struct Row {
        const char* what;
        bool isRight;
        Vec3 back, front;
        float delayRight, delayLeft;
        float angle;
    };
    // The angle is that of the line from back to front, less the active side's delay. In the
    // second row (1, 1) gives 45 - 5 = 40 and the left delay of -30 is ignored. In the third,
    // straight left gives 180 - (-10) = 190, which is not wrapped.
    const Row rows[] = {
        {"right gun, up and to the right", true, {1, 2, 5}, {2, 3, 5}, 0, 0, 45},
        {"right gun, its delay only", true, {1, 2, 5}, {2, 3, 5}, 5, -30, 40},
        {"left gun, straight left, its delay only", false, {0, 0, 0}, {-1, 0, 0}, 30, -10, 190},
        {"left gun, straight down", false, {4, 4, -2}, {4, 1, 3}, 0, 0, -90},
    };
    for (const Row& row : rows) {
        ms::test::TestEngine t;
        Entity& holder = t.scene().CreateEntity("Guns");
        ShootingScript& guns = holder.AddComponent<ShootingScript>();
        Entity& back = t.scene().CreateEntity("Back");
        Entity& front = t.scene().CreateEntity("Front");
        Entity& other = t.scene().CreateEntity("OtherGun");
        back.transform().SetPosition(row.back);
        front.transform().SetPosition(row.front);
        // The other gun's back point lies far off, so using it by mistake would give a clearly
        // wrong angle. Its front stays unset for the half-barrel check at the end.
        other.transform().SetPosition({100, -100, 0});
        (row.isRight ? guns.rightBackGun : guns.leftBackGun) = &back.transform();
        (row.isRight ? guns.rightFrontGun : guns.leftFrontGun) = &front.transform();
        (row.isRight ? guns.leftBackGun : guns.rightBackGun) = &other.transform();
        guns.isRight = row.isRight;
        guns.delayRight = row.delayRight;
        guns.delayLeft = row.delayLeft;
        ASSERT_TRUE(guns.HasBarrel()) << row.what;
        const ShootingScript::Shot shot = guns.ShotGeometry();
        // The muzzle is the front point with its depth dropped: {2, 3, 5} becomes {2, 3, 0}.
        EXPECT_EQ(shot.muzzle, (Vec3{row.front.x, row.front.y, 0})) << row.what;
        EXPECT_NEAR(shot.angle, row.angle, 1e-4f) << row.what;
        // The other gun has half a barrel.
        guns.isRight = !row.isRight;
        EXPECT_FALSE(guns.HasBarrel()) << row.what;
        EXPECT_THROW(guns.ShotGeometry(), MissingReference) << row.what;
    }
}

TEST_F(GunTest, AClickWithinTheRechargeTimeDoesNothingAndIsSilent) {
    Click();
    EXPECT_EQ(Bullets().size(), 1u);
    int plays = shotSound().playCount();
    // No time passes between the last shot and this call, so it falls inside the recharge time.
    guns().Action();
    EXPECT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(shotSound().playCount(), plays);
    Click();
    EXPECT_EQ(Bullets().size(), 2u);
    EXPECT_EQ(shotSound().playCount(), plays + 1);
}

TEST_F(GunTest, ShotsLeaveTheMuzzleAtZeroDepthAlongTheBarrel) {
    // The marine is pushed to a depth of 3 first; otherwise a bullet that merely copied the
    // muzzle's depth could pass the zero check.
    marine().transform().SetLocalPosition(marine().transform().localPosition() + Vec3{0, 0, 3});
    t().Step(1);
    guns().isRight = true;
    Click();
    ASSERT_EQ(Bullets().size(), 1u);
    Entity& b = *Bullets()[0];
    Vec3 muzzle = t().Find("Marine/MuzzleRight").transform().position();
    EXPECT_EQ(b.transform().position().z, 0.0f);
    EXPECT_FLOAT_EQ(b.transform().position().x, muzzle.x);
    EXPECT_NEAR(b.transform().localEulerAngles().z, Theta(), 1e-3f);
    // Speed is measured two steps after firing, once the bullet is under way.
    t().Step(2);
    Vec2 v = b.GetComponent<Body2D>()->velocity();
    EXPECT_NEAR(v.Length(), b.GetComponent<Bullet>()->speed, 1e-3f);
    EXPECT_GT(v.x, 0.0f) << "facing right, the gun fires right";
}

TEST_F(GunTest, LeftGunFiresWhenIsRightIsFalse) {
    guns().isRight = false;
    Click();
    ASSERT_EQ(Bullets().size(), 1u);
    Vec3 muzzle = t().Find("Marine/MuzzleLeft").transform().position();
    EXPECT_FLOAT_EQ(Bullets()[0]->transform().position().x, muzzle.x);
    EXPECT_NEAR(Bullets()[0]->transform().localEulerAngles().z, Theta(), 1e-3f);
}

TEST_F(GunTest, SpreadShotFiresTheFanPerSideTenTimes) {
    const float rightFan[] = {0, 10, -10, -20, 20};
    const float leftFan[] = {0, -10, 10, -20, 20};
    for (bool isRight : {true, false}) {
        // The second side counts from zero again, so bullets of the first pass have to be gone.
        ClearBullets();
        guns().isRight = isRight;
        guns().spreader = true;
        guns().spreaderReamining = 10;
        Click();
        auto shots = Bullets();
        ASSERT_EQ(shots.size(), 5u);
        const float theta = Theta();
        // Order matters as well as the angles: the second bullet goes to theta + 10 on the right
        // but theta - 10 on the left, while the last two are the same for both sides.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(shots[i]->transform().localEulerAngles().z, theta + (isRight ? rightFan : leftFan)[i], 1e-3f);
        // The click above used the first of ten charges. Nine more make 10 x 5 = 50 bullets and
        // switch the spreader off.
        for (int k = 1; k < 10; ++k) Click();
        EXPECT_EQ(Bullets().size(), 50u);
        EXPECT_FALSE(guns().spreader);
        Click();
        EXPECT_EQ(Bullets().size(), 51u) << "the eleventh click is a single shot";
    }
}

TEST_F(GunTest, BigGunFiresTenBigBulletsDrawnAtScaleOne) {
    guns().bigGun = true;
    guns().bigGunReamining = 10;
    for (int k = 0; k < 10; ++k) Click();
    t().Step(1);
    auto shots = Bullets();
    ASSERT_EQ(shots.size(), 10u);
    for (Entity* s : shots) {
        EXPECT_TRUE(s->GetComponent<Bullet>()->bigBullet);
        EXPECT_EQ(s->transform().localScale(), (Vec3{1, 1, 0}));
    }
    EXPECT_FALSE(guns().bigGun);
    Click();
    EXPECT_FALSE(Bullets().back()->GetComponent<Bullet>()->bigBullet);
}

TEST_F(GunTest, ABigBulletLooksAndHitsTwiceAsBigAsANormalOne) {
    Click();
    guns().bigGun = true;
    // A single charge is enough, as only the second bullet needs to be big.
    guns().bigGunReamining = 1;
    Click();
    t().Step(2);
    auto shots = Bullets();
    ASSERT_EQ(shots.size(), 2u);
    // What is drawn of each (its one shown sprite) and what it hits with.
    auto drawn = [](Entity& bullet) {
        // Measures the world bounds of the child sprite that is switched on. The count guards the
        // result: with two shown the box would be just the last one, and with none it would be
        // empty.
        Rect box{};
        int shown = 0;
        for (Transform* child : bullet.transform().children()) {
            SpriteRenderer* r = child->entity().GetComponent<SpriteRenderer>();
            Vec3 lo, hi;
            if (r && r->IsActiveAndEnabled() && r->WorldBounds(lo, hi)) {
                box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
                ++shown;
            }
        }
        EXPECT_EQ(shown, 1) << bullet.name;
        return box;
    };
    const Rect normal = drawn(*shots[0]), big = drawn(*shots[1]);
    ASSERT_TRUE(shots[1]->GetComponent<Bullet>()->bigBullet);
    EXPECT_GT(std::max(big.width, big.height), 1.8f * std::max(normal.width, normal.height));
    // Twice the size in both directions would be four times the area, so this asks for slightly
    // more than that, while the longest side needs only 1.8 times.
    EXPECT_GT(big.width * big.height, 4.0f * normal.width * normal.height);
    const Rect hitNormal = shots[0]->GetComponent<Collider2D>()->bounds();
    const Rect hitBig = shots[1]->GetComponent<Collider2D>()->bounds();
    EXPECT_GT(hitBig.width, 1.8f * hitNormal.width);
}

TEST_F(GunTest, MegaGunFiresEveryTenthOfASecondWhileHeldFiftyTimes) {
    guns().megaGun = true;
    guns().megaGunRemainging = 50;
    Click();
    EXPECT_TRUE(Bullets().empty()) << "a click does nothing with the mega gun";
    std::vector<long long> shotFrames;
    guns().MegaGunDown();
    size_t seen = 0;
    // Fifty shots a tenth of a second apart take about 5 s, or 250 frames of 0.02 s. The limit of
    // 400 leaves room and still ends the loop if the gun never runs dry.
    for (int f = 0; f < 400 && guns().megaGun; ++f) {
        t().Step(1);
        if (Bullets().size() > seen) {
            EXPECT_EQ(Bullets().size(), seen + 1) << "one bullet per frame at most";
            seen = Bullets().size();
            shotFrames.push_back(t().engine().time().frameCount());
        }
    }
    ASSERT_EQ(shotFrames.size(), 50u);
    // The gap is the first whole number of frames whose summed (single-precision) frame times reach 0.1 s.
    const long long gap = shotFrames[1] - shotFrames[0];
    // The small tolerance accepts five frames of 0.02 s even when rounding puts their product a
    // hair under 0.1.
    EXPECT_GE(gap * t().dt(), 0.1f - 1e-6f);
    EXPECT_LT((gap - 1) * t().dt(), 0.1f);
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], gap) << i;
    EXPECT_FALSE(guns().megaGun);
    // The button is still held here, so this shows that holding it fires nothing more once the
    // fifty are spent.
    t().StepSeconds(0.5f);
    EXPECT_EQ(Bullets().size(), 50u);
    guns().MegaGunUp();
    Click();
    EXPECT_EQ(Bullets().size(), 51u) << "clicks fire single shots again";
}

TEST_F(GunTest, NormalBulletsVanishOnEnemiesAndBigOnesFlyOn) {
    for (bool big : {false, true}) {
        ClearBullets();
        Vec3 muzzle = t().Find("Marine/MuzzleRight").transform().position();
        Entity& enemy = t().Build(R"({"name": "Target", "tag": "Enemy", "layer": 8, "components": [
            {"type": "Body2D", "bodyType": "static"}, {"type": "BoxCollider2D", "size": [0.5, 3]}]})");
        // The target is centred two units in front of the muzzle and is 3 high, so a level shot
        // meets it well within the 0.4 s below.
        enemy.transform().SetPosition({muzzle.x + 2.0f, muzzle.y, 0});
        guns().isRight = true;
        guns().bigGun = big;
        // The count is set in both passes, but bigGun alone decides which bullet is fired.
        guns().bigGunReamining = 1;
        Click();
        t().StepSeconds(0.4f);
        EXPECT_EQ(Bullets().size(), big ? 1u : 0u) << (big ? "big" : "normal");
        enemy.Destroy();
    }
}

}  // namespace
}  // namespace ms::match::test
