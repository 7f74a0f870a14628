#include <gtest/gtest.h>

#include <string>

#include "match/BigGun.h"
#include "match/MegaGunItem.h"
#include "match/ShootingScript.h"
#include "match/SpreaderItem.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::TestEngine;

// The guns in a given mode, and a pickup from the match's template with the guns handed to it, as a
// killed enemy leaves it; `toucher` falls onto it from above.
struct Pickup {
    Pickup(const std::string& templateName, const std::string& guns, const std::string& toucherTag) {
        t.Build(R"({"name": "Guns", "components": [{"type": "ShootingScript", "enabled": false, )" + guns + "}]}");
        Entity& item = t.scene().Instantiate(*t.engine().Template(templateName), {0, 0, 0});
        item.GetComponent<GunPickup>()->shootingScript = Guns();
        pickup = item;
        t.Build(R"({"name": "Toucher", "tag": ")" + toucherTag + R"(", "position": [0, 1, 0], "components": [
          {"type": "Body2D", "fixedRotation": true}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");
        t.Step(40);
    }
    ShootingScript* Guns() { return t.Find("Guns").GetComponent<ShootingScript>(); }
    int Sounds() { return t.engine().Get<AudioSystem>().PlaysOf("sound/pickup"); }
    TestEngine t;
    Ref<Entity> pickup;
};

struct Row {
    const char* pickup;
    bool spreader;
    int spreaderReamining;
    bool megaGun;
    int megaGunRemainging;
    bool bigGun;
    int bigGunReamining;
};

// Each pickup switches on its own mode with the full count and clears the others with theirs, whatever
// ran before (a spread shot ends a running mega gun; the same kind again restores the full count).
TEST(GunPickup, TheModeTableFromAnyStartingMode) {
    const Row table[] = {
        {"SpreaderItem", true, 10, false, 0, false, 0},
        {"MegaGunItem", false, 0, true, 50, false, 0},
        {"BigGun", false, 0, false, 0, true, 10},
    };
    const char* before[] = {R"("megaGun": true, "megaGunRemainging": 37)",
                            R"("spreader": true, "spreaderReamining": 3, "bigGun": true, "bigGunReamining": 4)",
                            R"("bigGun": true, "bigGunReamining": 1, "megaGun": true, "megaGunRemainging": 2)"};
    for (const Row& row : table) {
        for (const char* guns : before) {
            Pickup p(row.pickup, guns, "Player");
            const ShootingScript& g = *p.Guns();
            EXPECT_EQ(g.spreader, row.spreader) << row.pickup << " after " << guns;
            EXPECT_EQ(g.spreaderReamining, row.spreaderReamining) << row.pickup << " after " << guns;
            EXPECT_EQ(g.megaGun, row.megaGun) << row.pickup << " after " << guns;
            EXPECT_EQ(g.megaGunRemainging, row.megaGunRemainging) << row.pickup << " after " << guns;
            EXPECT_EQ(g.bigGun, row.bigGun) << row.pickup << " after " << guns;
            EXPECT_EQ(g.bigGunReamining, row.bigGunReamining) << row.pickup << " after " << guns;
            EXPECT_FALSE(p.pickup) << "gone once touched";
            EXPECT_EQ(p.Sounds(), 1);
        }
    }
}

TEST(GunPickup, AnythingButTheMarineLeavesItWhereItIs) {
    for (const char* pickup : {"SpreaderItem", "MegaGunItem", "BigGun"}) {
        for (const char* tag : {"Enemy", "Bullet", "Untagged"}) {
            Pickup p(pickup, R"("megaGun": true, "megaGunRemainging": 37)", tag);
            EXPECT_TRUE(p.pickup) << pickup << " touched by " << tag;
            EXPECT_TRUE(p.Guns()->megaGun);
            EXPECT_EQ(p.Guns()->megaGunRemainging, 37);
            EXPECT_EQ(p.Sounds(), 0);
        }
    }
}

}  // namespace
}  // namespace ms::match
