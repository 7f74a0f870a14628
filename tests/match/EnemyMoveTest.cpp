/*
 * Checks how walkers patrol, meet, die and drop pickups, in a small world built from JSON.
 * EnemyFixture puts four small templates in the engine and the support entities in the scene;
 * AddEnemy then builds a walker, links it to the templates and enters it in the spawner's list.
 * Tests place boxes or bullets in its way, step frames and read log lines, score, sound counts and
 * entities counted by name. The fixture's random seed is fixed, so speeds and drops repeat from
 * run to run. The EnemyTemplate tests at the end do without the fixture and use the engine's own
 * Enemy template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "match/BigGun.h"
#include "match/EnemyMove.h"
#include "match/ExplosionManager.h"
#include "match/MegaGunItem.h"
#include "match/ScoreManager.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "match/SpreaderItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneData.h"
#include "platform/physics2d/Body2D.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::HarnessOptions;
using test::TestEngine;

// The match around the enemies: a list holder (its own frame work switched off), the explosion sounds,
// the score, and small templates for the explosion and the three pickups.
constexpr const char* kWorld = R"([
  {"name": "Spawner", "components": [{"type": "Spawner", "enabled": false}]},
  {"name": "Sounds", "components": [
    {"type": "AudioSource", "clip": "sound/explosion-small"},
    {"type": "AudioSource", "clip": "sound/explosion-large"},
    {"type": "ExplosionManager", "small": "Sounds#AudioSource", "large": "Sounds#AudioSource[1]"}
  ]},
  {"name": "Score", "components": [{"type": "ScoreManager"}]},
  {"name": "Guns", "components": [{"type": "ShootingScript", "enabled": false}]}
])";

// AddEnemy takes these by index, so their order matters. Boom is empty because the tests only
// count its copies by name. They are built into the engine's template store, so counts over the
// scene do not include the templates themselves.
constexpr const char* kTemplates = R"([
  {"name": "Boom"},
  {"name": "Spread", "layer": 15, "components": [{"type": "SpreaderItem"}]},
  {"name": "Mega", "layer": 15, "components": [{"type": "MegaGunItem"}]},
  {"name": "Big", "layer": 15, "components": [{"type": "BigGun"}]}
])";

// A walker as the match's template makes it, without the skeleton: the solid box on the root (layer 8),
// the trigger area on a child (layer 13), the ground probe just ahead of its feet.
std::string EnemyJson(const std::string& name, float x, float y, float speed, float yaw = 0.0f, float gravity = 1.0f) {
    // With these sizes the solid box spans 0.45 to each side and 0.03 to 0.69 above the origin,
    // while the trigger reaches 0.55 to each side, 0.1 further. The probe is a child, so a yaw of
    // -180 carries it from 0.5 right of the walker to 0.5 left.
    return R"({"name": ")" + name + R"(", "tag": "Enemy", "layer": 8, "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(, 0], "rotation": [0, )" + std::to_string(yaw) + R"(, 0], "components": [
      {"type": "Body2D", "fixedRotation": true, "gravityScale": )" +
           std::to_string(gravity) + R"(},
      {"type": "BoxCollider2D", "size": [0.9, 0.66], "offset": [0, 0.36], "friction": 0},
      {"type": "EnemyMove", "speed": )" +
           std::to_string(speed) + R"(, "distance": 0.35, "spawner": "Spawner",
       "explosionManager": "Sounds", "scoreManager": "Score", "shootingScript": "Guns"}
    ], "children": [
      {"name": "Trigger", "layer": 13, "components": [
        {"type": "BoxCollider2D", "size": [1.1, 0.8], "offset": [0, 0.4], "isTrigger": true}]},
      {"name": "Probe", "position": [0.5, 0.15, 0]}
    ]})";
}

HarnessOptions Options(uint32_t seed) {
    HarnessOptions o;
    o.seed = seed;
    return o;
}

class EnemyFixture : public ::testing::Test {
protected:
    // The seed has to be known when the engine member is built, so it comes in as a constructor
    // argument. EXPECT is used because ASSERT returns from the function, which a constructor does
    // not allow.
    explicit EnemyFixture(uint32_t seed = 12345u) : t(Options(seed)) {
        std::string error;
        templates = BuildEntities(t.engine().templates(), kTemplates, nullptr, &error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(templates.size(), 4u);
        t.BuildAll(kWorld);
    }

    Entity& AddEnemy(const std::string& name, float x, float y, float speed, float yaw = 0.0f, float gravity = 1.0f) {
        Entity& e = t.Build(EnemyJson(name, x, y, speed, yaw, gravity));
        // Paths inside a snippet and test templates are not reachable from scene data: set from here.
        auto& move = *e.GetComponent<EnemyMove>();
        move.groundDetection = e.transform().Find("Probe");
        move.explosion = templates[0];
        move.spreaderTemplate = templates[1];
        move.megaGunTemplate = templates[2];
        move.bigGunTemplate = templates[3];
        // Entered by hand, as no spawner made this walker; the death tests rely on it to see that
        // the list is emptied.
        spawner().enemyList.emplace_back(e);
        return e;
    }
    /// A static box: a platform, or a mother ship, the marine or a bullet standing still.
    Entity& AddBox(const std::string& name, const std::string& tag, float x, float y, float w, float h) {
        // The position is the centre and w and h are full sizes: y = -0.5 with h = 1 puts the top
        // at 0.
        return t.Build(R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) +
                       ", " + std::to_string(y) + R"(, 0], "components": [
          {"type": "BoxCollider2D", "size": [)" +
                       std::to_string(w) + ", " + std::to_string(h) + "]}]}");
    }
    // Without gravity the bullet hangs where it is put, so tests get a hit by placing it inside a
    // walker's box.
    Entity& AddBullet(float x, float y) {
        return t.Build(R"({"name": "Bullet", "tag": "Bullet", "position": [)" + std::to_string(x) + ", " +
                       std::to_string(y) + R"(, 0], "components": [
          {"type": "Body2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.1}]})");
    }

    Spawner& spawner() { return *t.Find("Spawner").GetComponent<Spawner>(); }
    int score() { return t.Find("Score").GetComponent<ScoreManager>()->score; }
    // GetComponent gives the first AudioSource, which is the one the world wires up as small. The
    // count runs on for the whole test, so repeated cases take differences.
    int smallSounds() { return t.Find("Sounds").GetComponent<AudioSource>()->playCount(); }
    int Count(const std::string& name) {
        int n = 0;
        for (Entity* e : t.scene().AllEntities()) n += e->name == name;
        return n;
    }
    int Pickups() { return Count("Spread") + Count("Mega") + Count("Big"); }
    bool Listed(const Entity& e) {
        for (const Ref<Entity>& r : spawner().enemyList)
            if (r.Get() == &e) return true;
        return false;
    }

    TestEngine t;
    std::vector<Entity*> templates;  ///< explosion, spread, mega, big
};

TEST_F(EnemyFixture, WalksAlongItsFacingAndTurnsAtEachEdgeOfThePlatform) {
    AddBox("Platform", "Untagged", 0.0f, -0.5f, 6.0f, 1.0f);  // top at y = 0, edges at x = -3 and 3
    Entity& enemy = AddEnemy("Enemy", 0.0f, 0.05f, 2.0f);
    auto& move = *enemy.GetComponent<EnemyMove>();
    t.Step();
    // The speed is drawn in the first frame, within 0.7 of the given 2.0; from here on distances
    // must be worked out from the drawn value.
    EXPECT_GE(move.speed, 1.3f);
    EXPECT_LE(move.speed, 2.7f);
    EXPECT_NE(move.speed, 2.0f) << "each enemy draws its own speed";

    // Walking right: each frame moves speed x frame time along +x, until the probe (0.5 ahead) passes x = 3.
    float x = enemy.transform().position().x;
    int frames = 0;
    // The turn's log line ends the loop, and the cap of 600 frames keeps a walker that does not
    // turn from hanging the test.
    while (t.log().Count("Skrećem lijevo") == 0 && frames++ < 600) {
        t.Step();
        const float now = enemy.transform().position().x;
        if (t.log().Count("Skrećem lijevo") == 0) {
            EXPECT_NEAR(now - x, move.speed * t.dt(), 1e-4f);
        }
        x = now;
    }
    ASSERT_EQ(t.log().Count("Skrećem lijevo"), 1);
    // The probe leads by 0.5, so the turn comes at 3 - 0.5 = 2.5, overshot by at most one frame's
    // walk: at 2.7 units a second and 60 frames a second that is 0.045.
    EXPECT_NEAR(x, 2.5f, move.speed * t.dt() + 1e-3f);
    EXPECT_FALSE(move.movingRight());
    EXPECT_EQ(enemy.transform().localEulerAngles(), (Vec3{0, -180, 0}));
    const Vec3 right = enemy.transform().right();
    EXPECT_NEAR(right.x, -1.0f, 1e-6f);
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
    EXPECT_NEAR(right.z, 0.0f, 1e-6f);

    // Back to the left edge: the probe is now 0.5 to the left.
    t.Step();
    EXPECT_NEAR(enemy.transform().position().x - x, -move.speed * t.dt(), 1e-4f);
    for (frames = 0; t.log().Count("Skrećem desno") == 0 && frames < 600; ++frames) t.Step();
    EXPECT_EQ(t.log().Count("Skrećem desno"), 1);
    EXPECT_EQ(t.log().Count("Skrećem lijevo"), 1);
    EXPECT_NEAR(enemy.transform().position().x, -2.5f, move.speed * t.dt() + 1e-3f);
    EXPECT_TRUE(move.movingRight());
    EXPECT_EQ(enemy.transform().localEulerAngles(), (Vec3{0, 0, 0}));
}

TEST_F(EnemyFixture, TurnsOnEveryFrameWhileNothingIsUnderTheProbe) {
    // Started at y = 20 with no platform at all, so the probe finds nothing in any of the six
    // frames.
    Entity& enemy = AddEnemy("Falling", 0.0f, 20.0f, 1.0f);
    t.Step(6);
    const auto& lines = t.log().lines;
    int turns = 0;
    std::string last;
    for (const std::string& line : lines) {
        if (line != "Skrećem lijevo" && line != "Skrećem desno") continue;
        EXPECT_NE(line, last) << "the lines alternate";
        last = line;
        ++turns;
    }
    EXPECT_EQ(turns, 6);
    EXPECT_TRUE(enemy.GetComponent<EnemyMove>()->movingRight()) << "an even number of turns";
}

TEST_F(EnemyFixture, EnemiesThatOverlapFaceAwayFromEachOtherOnEveryStep) {
    // Frozen in place (no gravity, no walking) so only the meeting rule turns them.
    struct Case {
        float xa, xb;
        bool aRight, bRight;
    };
    // The walker further left ends up facing left and the other right; at equal x both face right.
    // They start with the opposite yaw, so in the first case A at 0 and B at 0.5 look at each
    // other until a step turns them.
    const Case cases[] = {{0.0f, 0.5f, false, true}, {0.5f, 0.0f, true, false}, {0.0f, 0.0f, true, true}};
    float y = 0.0f;
    for (const Case& c : cases) {
        // Earlier pairs stay in the world, so each pair gets its own height, ten units above the
        // last.
        y += 10.0f;
        Entity& a = AddEnemy("A", c.xa, y, 1.0f, c.aRight ? -180.0f : 0.0f, 0.0f);
        Entity& b = AddEnemy("B", c.xb, y, 1.0f, c.bRight ? -180.0f : 0.0f, 0.0f);
        t.Step();
        // Their first frame walked them apart at their own speeds: put them back and stop the walking.
        a.GetComponent<EnemyMove>()->dead = b.GetComponent<EnemyMove>()->dead = true;
        a.transform().SetPosition({c.xa, y, 0});
        b.transform().SetPosition({c.xb, y, 0});
        for (int round = 0; round < 3; ++round) {
            t.Step(2);  // at least one physics step
            EXPECT_EQ(a.GetComponent<EnemyMove>()->movingRight(), c.aRight) << c.xa << " vs " << c.xb;
            EXPECT_EQ(b.GetComponent<EnemyMove>()->movingRight(), c.bRight) << c.xa << " vs " << c.xb;
            // The yaw is what the end of each round sets by hand, so finding it right again shows
            // that contact keeps being acted on, and not only when it starts.
            EXPECT_EQ(a.transform().localEulerAngles().y, c.aRight ? 0.0f : -180.0f);
            // Turned back towards each other: the next step turns them away again.
            a.transform().SetLocalEulerAngles({0, c.aRight ? -180.0f : 0.0f, 0});
            b.transform().SetLocalEulerAngles({0, c.bRight ? -180.0f : 0.0f, 0});
        }
    }
    EXPECT_EQ(t.log().Count("Skrećem lijevo") + t.log().Count("Skrećem desno"), 6)
        << "one probe turn per enemy in its first frame only; meeting logs nothing";
}

TEST_F(EnemyFixture, EachDeathGivesOneExplosionOneSoundAndOneRemoval) {
    struct Case {
        const char* tag;
        int score;
    };
    // The marine is met by the trigger area; a ship and a bullet by the solid box.
    const Case cases[] = {{"MotherShip", 0}, {"Player", 0}, {"Bullet", 100}};
    // Forty wide, so the edge at x = 20 is far beyond the obstacle. The box at x = 3 begins at 2.7
    // and the walker's side is at 0.45: even at 1.3 units a second it arrives in about 1.7 s.
    AddBox("Platform", "Untagged", 0.0f, -0.5f, 40.0f, 1.0f);
    for (const Case& c : cases) {
        const int before = score(), sounds = smallSounds(), booms = Count("Boom");
        AddBox("Other", c.tag, 3.0f, 0.5f, 0.6f, 1.0f);
        Entity& enemy = AddEnemy("Enemy", 0.0f, 0.05f, 2.0f);
        Ref<Entity> alive = enemy;
        for (int i = 0; i < 300 && alive; ++i) t.Step();
        EXPECT_FALSE(alive) << c.tag;
        EXPECT_EQ(Count("Boom") - booms, 1) << c.tag;
        EXPECT_EQ(smallSounds() - sounds, 1) << c.tag;
        EXPECT_EQ(score() - before, c.score) << c.tag;
        EXPECT_TRUE(spawner().enemyList.empty()) << c.tag;
        t.Find("Other").Destroy();
        t.Step();
    }
}

TEST_F(EnemyFixture, TwoBulletsInOneStepGiveOneScoreAndAtMostOnePickup) {
    // Forty enemies, each with two bullets already inside its box: both contacts start in the same step.
    constexpr int kEnemies = 40;
    for (int i = 0; i < kEnemies; ++i) {
        const float x = 4.0f * static_cast<float>(i);
        AddEnemy("Enemy" + std::to_string(i), x, 0.0f, 1.0f, 0.0f, 0.0f);
        // At 0.2 to either side with radius 0.1, both bullets lie wholly inside the solid box,
        // which reaches 0.45 sideways and up to 0.69.
        AddBullet(x - 0.2f, 0.3f);
        AddBullet(x + 0.2f, 0.3f);
    }
    t.Step(3);
    EXPECT_EQ(score(), 100 * kEnemies);
    EXPECT_EQ(Count("Boom"), kEnemies);
    EXPECT_EQ(smallSounds(), kEnemies);
    EXPECT_TRUE(spawner().enemyList.empty());
    int dropped = 0;
    for (int i = 0; i < kEnemies; ++i) {
        int here = 0;
        // Walkers are 4 apart and the window is 1 to each side, so no pickup is counted for two
        // walkers; comparing the total with Pickups() below then shows that none landed elsewhere.
        for (Entity* e : t.scene().roots())
            if ((e->name == "Spread" || e->name == "Mega" || e->name == "Big") &&
                std::abs(e->transform().position().x - 4.0f * static_cast<float>(i)) < 1.0f)
                ++here;
        EXPECT_LE(here, 1) << "enemy " << i;
        dropped += here;
    }
    EXPECT_EQ(dropped, Pickups());
    EXPECT_GT(dropped, 0) << "the fixture must exercise a drop";
}

TEST_F(EnemyFixture, AFrozenEnemyShotExplodesWithoutScoreOrPickup) {
    Entity& enemy = AddEnemy("Enemy", 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    t.Step();
    // Set before the bullet exists, so the hit finds the walker already marked: the mark withholds
    // score and pickup but not the explosion or the removal.
    enemy.GetComponent<EnemyMove>()->dead = true;
    AddBullet(0.0f, 0.3f);
    Ref<Entity> alive = enemy;
    t.Step(3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(Pickups(), 0);
    EXPECT_EQ(Count("Boom"), 1);
}

class ManyKills : public EnemyFixture {
protected:
    // A fixed seed keeps the drop counts below the same from one run to the next, so the
    // tolerances do not fail by chance.
    ManyKills() : EnemyFixture(2024u) {}
};

TEST_F(ManyKills, AboutAQuarterDropAPickupEachKindAboutEqually) {
    constexpr int kKills = 1200;
    for (int i = 0; i < kKills; ++i) {
        // Forty columns and thirty rows, 3 apart, so neighbours do not touch: i = 85 gives column
        // 5, row 2, at (15, 6).
        const float x = 3.0f * static_cast<float>(i % 40), y = 3.0f * static_cast<float>(i / 40);
        AddEnemy("Enemy", x, y, 1.0f, 0.0f, 0.0f);
        AddBullet(x, y + 0.3f);
    }
    t.Step(3);
    ASSERT_EQ(score(), 100 * kKills);
    const int spread = Count("Spread"), mega = Count("Mega"), big = Count("Big");
    // A quarter of 1200 is 300 (sd 15); a twelfth is 100 (sd 9.6).
    EXPECT_NEAR(spread + mega + big, 300, 60);
    // The margin of 60 on the total is four standard deviations, and 35 per kind is about 3.6.
    for (int kind : {spread, mega, big}) EXPECT_NEAR(kind, 100, 35);
    // Every dropped pickup was handed the guns.
    for (Entity* e : t.scene().roots()) {
        // The test templates leave shootingScript unset, so a value here came from the walker that
        // dropped the pickup.
        if (auto* p = e->GetComponent<SpreaderItem>()) {
            EXPECT_TRUE(p->shootingScript);
        }
        if (auto* p = e->GetComponent<MegaGunItem>()) {
            EXPECT_TRUE(p->shootingScript);
        }
        if (auto* p = e->GetComponent<BigGun>()) {
            EXPECT_TRUE(p->shootingScript);
        }
    }
}

TEST(EnemyTemplate, DrawsMirroredWhenFacingLeft) {
    TestEngine t;
    Entity& enemy = t.scene().Instantiate(*t.engine().Template("Enemy"), {0, 0, 0});
    t.Step();
    // The first frame may have turned the walker, since nothing is under it, so the yaw is set by
    // hand for both measurements.
    enemy.transform().SetLocalEulerAngles({0, 0, 0});
    Vec3 lo, hi;
    auto& mesh = *enemy.GetComponent<MeshRenderer>();
    ASSERT_TRUE(mesh.WorldBounds(lo, hi));
    enemy.transform().SetLocalEulerAngles({0, -180, 0});
    Vec3 mlo, mhi;
    ASSERT_TRUE(mesh.WorldBounds(mlo, mhi));
    // Mirrored about the entity's x.
    const float x = enemy.transform().position().x;
    ASSERT_GT(std::abs(lo.x + hi.x - 2 * x), 0.02f) << "the alien is not symmetric, so a mirror shows";
    // Mirroring about x swaps the sides: with x = 0, bounds of -0.3 and 0.5 become -0.5 and 0.3,
    // so the new low is measured against the old high.
    EXPECT_NEAR(mlo.x - x, x - hi.x, 1e-4f);
    EXPECT_NEAR(mhi.x - x, x - lo.x, 1e-4f);
    EXPECT_NEAR(mlo.y, lo.y, 1e-4f);
    EXPECT_EQ(enemy.tag, "Enemy");
    EXPECT_EQ(enemy.layer(), 8);
    EXPECT_EQ(enemy.transform().Find("TriggerArea")->entity().layer(), 13);
}

TEST(EnemyTemplate, PatrolsAPlatformWithoutFallingOff) {
    TestEngine t;
    t.Build(R"({"name": "Platform", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider2D", "size": [6, 1]}]})");
    Entity& enemy = t.scene().Instantiate(*t.engine().Template("Enemy"), {0, 0.5f, 0});
    t.Step(60);  // landed; the turns of the fall are behind it
    // The fall logs turns too, so only those beyond these counts belong to the patrol.
    const int lefts = t.log().Count("Skrećem lijevo"), rights = t.log().Count("Skrećem desno");
    float minX = 0, maxX = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        t.Step();
        const Vec3 p = enemy.transform().position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        ASSERT_GT(p.y, -0.1f) << "fell off at x = " << p.x;
    }
    EXPECT_GE(t.log().Count("Skrećem lijevo") - lefts, 2);
    EXPECT_GE(t.log().Count("Skrećem desno") - rights, 2);
    EXPECT_LT(maxX, 3.0f);
    EXPECT_GT(minX, -3.0f);
    EXPECT_GT(maxX - minX, 4.0f) << "walks nearly edge to edge";
}

}  // namespace
}  // namespace ms::match
