#include <gtest/gtest.h>

#include <string>

#include "match/ShootingScript.h"
#include "match/MegaGunItem.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::TestEngine;

// The guns in a given mode, and the mega-gun pickup from the match's template with the guns handed to
// it, as a killed enemy leaves it; `toucher` falls onto it from above.
struct Pickup {
    explicit Pickup(const std::string& guns, const std::string& toucherTag = "Player") {
        t.Build(R"({"name": "Guns", "components": [{"type": "ShootingScript", "enabled": false, )" + guns + "}]}");
        Entity& item = t.scene().Instantiate(*t.engine().Template("MegaGunItem"), {0, 0, 0});
        item.GetComponent<MegaGunItem>()->shootingScript = guns_();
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

TEST(MegaGunItem, GivesFiftyMegaGunBulletsAndTakingItAgainRestoresTheFullCount) {
    Pickup p(R"("megaGun": true, "megaGunRemainging": 3, "spreader": true, "spreaderReamining": 6)");
    const ShootingScript& g = *p.guns_();
    EXPECT_TRUE(g.megaGun);
    EXPECT_EQ(g.megaGunRemainging, 50);
    EXPECT_FALSE(g.spreader);
    EXPECT_EQ(g.spreaderReamining, 0);
    EXPECT_FALSE(g.bigGun);
    EXPECT_EQ(g.bigGunReamining, 0);
    EXPECT_FALSE(p.pickup);
    EXPECT_EQ(p.sounds(), 1);
}

}  // namespace
}  // namespace ms::match
