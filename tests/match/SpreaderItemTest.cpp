/*
 * Checks what a spread-shot pickup does to the guns when something falls onto it. Constructing a
 * Pickup plays the whole scene through, from the guns to the fall, so each test only names the
 * starting gun fields and the toucher's tag, then reads the outcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/ShootingScript.h"
#include "match/SpreaderItem.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::TestEngine;

// The guns in a given mode, and the spread-shot pickup from the match's template with the guns handed to
// it, as a killed enemy leaves it; `toucher` falls onto it from above.
struct Pickup {
    explicit Pickup(const std::string& guns, const std::string& toucherTag = "Player") {
        // The text before `guns` ends in a comma, so `guns` must hold at least one field, without
        // braces of its own.
        t.Build(R"({"name": "Guns", "components": [{"type": "ShootingScript", "enabled": false, )" + guns + "}]}");
        Entity& item = t.scene().Instantiate(*t.engine().Template("SpreaderItem"), {0, 0, 0});
        item.GetComponent<SpreaderItem>()->shootingScript = guns_();
        // Kept as a Ref, which tests false once the entity is gone, so a test can still ask after
        // the touch.
        pickup = item;
        t.Build(R"({"name": "Toucher", "tag": ")" + toucherTag + R"(", "position": [0, 1, 0], "components": [
          {"type": "Body2D", "fixedRotation": true}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");
        t.Step(40);
    }
    ShootingScript* guns_() { return t.Find("Guns").GetComponent<ShootingScript>(); }
    int sounds() { return t.engine().Get<AudioSystem>().PlaysOf("sound/pickup"); }
    TestEngine t;
    Ref<Entity> pickup;
};

TEST(SpreaderItem, GivesTenSpreadShotsAndEndsARunningMegaGun) {
    // Both other modes start with shots left, so the zeros below can only come from the touch.
    Pickup p(R"("megaGun": true, "megaGunRemainging": 37, "bigGun": true, "bigGunReamining": 4)");
    const ShootingScript& g = *p.guns_();
    EXPECT_TRUE(g.spreader);
    EXPECT_EQ(g.spreaderReamining, 10);
    EXPECT_FALSE(g.megaGun);
    EXPECT_EQ(g.megaGunRemainging, 0);
    EXPECT_FALSE(g.bigGun);
    EXPECT_EQ(g.bigGunReamining, 0);
    EXPECT_FALSE(p.pickup) << "gone once touched";
    EXPECT_EQ(p.sounds(), 1);
}

// The same fall with another tag: the tag alone decides.
TEST(SpreaderItem, IgnoresAnythingButTheMarine) {
    Pickup p(R"("megaGun": true, "megaGunRemainging": 37)", "Enemy");
    EXPECT_TRUE(p.pickup);
    EXPECT_TRUE(p.guns_()->megaGun);
    EXPECT_EQ(p.guns_()->megaGunRemainging, 37);
    EXPECT_FALSE(p.guns_()->spreader);
    EXPECT_EQ(p.sounds(), 0);
}

}  // namespace
}  // namespace ms::match
