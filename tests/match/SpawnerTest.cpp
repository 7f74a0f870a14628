#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "match/EnemyMove.h"
#include "match/ExplosionManager.h"
#include "match/ScoreManager.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/core/SceneData.h"
#include "platform/physics2d/Body2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::HarnessOptions;
using test::TestEngine;

HarnessOptions Options(float dt) { return test::AtFrameTime(dt); }

const char* const kArrows[] = {"LeftArrow",    "LeftUpArrow", "LeftDownArrow", "RightDownArrow",
                               "RightUpArrow", "RightArrow",  "UpArrow",       "DownArrow"};

// A spawner with its arrows, text, camera and spawn line (left end at x = 5, right end at x = -5: the
// order does not matter). `enemyTemplate` names a template file; empty leaves the field to the test.
std::string SpawnerJson(float period, float cycle, const std::string& enemyTemplate) {
    std::string arrows, refs;
    for (const char* a : kArrows) {
        arrows +=
            std::string(arrows.empty() ? "" : ",") + R"({"name": ")" + a + R"(", "components": [{"type": "UiImage"}]})";
        refs += std::string(R"(, ")") + a + R"(": "Canvas/)" + a + R"(")";
    }
    return R"([
      {"name": "Main Camera", "tag": "MainCamera", "position": [10, 2, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           arrows + R"(,
        {"name": "Interval", "components": [{"type": "Text"}]}]},
      {"name": "Left", "position": [5, 7, 0]},
      {"name": "Right", "position": [-5, 1, 0]},
      {"name": "Score", "components": [{"type": "ScoreManager"}]},
      {"name": "Guns", "components": [{"type": "ShootingScript", "enabled": false}]},
      {"name": "Sounds", "components": [{"type": "ExplosionManager"}]},
      {"name": "Spawner", "components": [{"type": "Spawner", "enemyTemplate": )" +
           (enemyTemplate.empty() ? std::string("null") : "\"template:" + enemyTemplate + "\"") +
           R"(, "interpolationPeriod": )" + std::to_string(period) + R"(, "timeCicleTime": )" + std::to_string(cycle) +
           R"(, "left": "Left", "right": "Right", "mainCamera": "Main Camera",
         "text": "Canvas/Interval", "scoreManager": "Score", "shootingScript": "Guns",
         "explosionManager": "Sounds")" +
           refs + R"(}]}
    ])";
}

// An enemy that stands still: its walker switched off, a renderer that draws nothing (never seen).
constexpr const char* kStillEnemy = R"({"name": "Still", "components": [
    {"type": "MeshRenderer"}, {"type": "EnemyMove", "enabled": false}]})";

class SpawnerFixture {
public:
    /// Spawns copies of `enemyTemplate` (a template file), or of a still enemy when it is empty.
    SpawnerFixture(float period, float cycle, float dt, const std::string& enemyTemplate = "") : t(Options(dt)) {
        t.BuildAll(SpawnerJson(period, cycle, enemyTemplate));
        if (enemyTemplate.empty()) {
            std::string error;
            auto still = BuildEntities(t.engine().templates(), kStillEnemy, nullptr, &error);
            EXPECT_TRUE(error.empty()) << error;
            spawner().enemyTemplate = still.at(0);
        }
    }
    Spawner& spawner() { return *t.Find("Spawner").GetComponent<Spawner>(); }
    std::string text() { return t.Find("Canvas/Interval").GetComponent<Text>()->text; }
    std::vector<std::string> LitArrows() {
        std::vector<std::string> lit;
        for (const char* a : kArrows)
            if (t.Find(std::string("Canvas/") + a).GetComponent<UiImage>()->enabled()) lit.push_back(a);
        return lit;
    }
    TestEngine t;
};

TEST(Spawner, SpawnsOnePerIntervalAndRestartsTheClockFromZero) {
    struct Case {
        float period;
        int frames;
        std::vector<int> spawnFrames;
    };
    // Frames of 0.25 s. At 0.6 s the overshoot of 0.15 s is dropped (kept, the second spawn would come at
    // frame 5); below the frame time there is still one spawn per frame.
    const Case cases[] = {{3.0f, 37, {12, 24, 36}}, {0.6f, 12, {3, 6, 9, 12}}, {0.1f, 4, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SpawnerFixture f(c.period, 1e9f, 0.25f);
        Spawner& s = f.spawner();
        std::vector<int> frames;
        for (int frame = 1; frame <= c.frames; ++frame) {
            const size_t before = s.enemyList.size();
            f.t.Step();
            if (s.enemyList.size() != before) frames.push_back(frame);
            ASSERT_LE(s.enemyList.size(), before + 1);
        }
        EXPECT_EQ(frames, c.spawnFrames) << "period " << c.period;
        for (const Ref<Entity>& e : s.enemyList) {
            ASSERT_TRUE(e);
            const Vec3 p = e->transform().position();
            EXPECT_GE(p.x, -5.0f);
            EXPECT_LE(p.x, 5.0f);
            EXPECT_EQ(p.y, 7.0f) << "on the height of the left end";
            EXPECT_EQ(p.z, 0.0f);
            EXPECT_EQ(e->transform().localEulerAngles(), (Vec3{0, 0, 0}));
            auto* move = e->GetComponent<EnemyMove>();
            EXPECT_EQ(move->spawner.Get(), &s);
            EXPECT_EQ(move->scoreManager, s.scoreManager);
            EXPECT_EQ(move->shootingScript, s.shootingScript);
            EXPECT_EQ(move->explosionManager, s.explosionManager);
            EXPECT_TRUE(move->explosionManager);
        }
        if (c.spawnFrames.size() > 2) {
            EXPECT_NE(s.enemyList[0]->transform().position().x, s.enemyList[1]->transform().position().x);
        }
    }
}

TEST(Spawner, RampTakesTwentyFiveCyclesFromThreeSecondsToJustBelowSixTenths) {
    // One-second cycles in frames of 0.25 s: a step on every fourth frame while the interval is >= 0.6.
    SpawnerFixture f(3.0f, 1.0f, 0.25f);
    std::map<std::string, int> firstShown;
    for (int frame = 1; frame <= 120; ++frame) {
        f.t.Step();
        firstShown.emplace(f.text(), frame);
    }
    EXPECT_EQ(firstShown.size(), 26u) << "3 and the values of 25 steps";
    EXPECT_EQ(firstShown["3"], 1);
    EXPECT_EQ(firstShown["2.9"], 5);
    EXPECT_EQ(firstShown["0.6000006"], 97) << "the last value at or above 0.6";
    EXPECT_EQ(firstShown["0.5000006"], 101);
    EXPECT_FLOAT_EQ(f.spawner().interpolationPeriod, 0.5000006f);
    EXPECT_FLOAT_EQ(f.spawner().timeCicleCurrentTime, 5.0f) << "no longer reset after the last step";
}

TEST(Spawner, WithNoCycleLengthTheRampStepsOnEveryFrame) {
    SpawnerFixture f(3.0f, 0.0f, 1.0f / 60.0f);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 27; ++frame) {
        f.t.Step();
        shown.push_back(f.text());
    }
    EXPECT_EQ(shown[0], "3");
    EXPECT_EQ(shown[1], "2.9");
    EXPECT_EQ(shown[24], "0.6000006");
    EXPECT_EQ(shown[25], "0.5000006");
    EXPECT_EQ(shown[26], "0.5000006");
}

TEST(Spawner, LightsTheArrowOfTheFirstRuleThatHolds) {
    SpawnerFixture f(1e9f, 1e9f, 1.0f / 60.0f);
    f.t.Step();
    Camera& camera = *f.t.Find("Main Camera").GetComponent<Camera>();
    const float h = camera.orthographicSize, W = h * camera.aspect(), cx = 10.0f, cy = 2.0f;
    struct Case {
        float x, y;
        const char* arrow;  ///< nullptr: none
    };
    // Thresholds: x against cx +- W/2 (rule 1: cx - W), y against cy +- h (rule 1: cy - h/2); all strict.
    const Case cases[] = {
        {cx - 1.1f * W, cy - 0.6f * h, "LeftDownArrow"},
        {cx - 1.1f * W, cy - 0.8f * h, "LeftDownArrow"},  // off the left edge, between cy - h and cy - h/2
        {cx - 1.1f * W, cy - h / 2, "LeftArrow"},         // on rule 1's height threshold
        {cx - W, cy - 0.6f * h, "LeftArrow"},             // on rule 1's width threshold
        {cx - 0.75f * W, cy - 1.2f * h, "LeftArrow"},     // below, only a little to the left
        {cx + 0.6f * W, cy - 1.2f * h, "RightDownArrow"},
        {cx + 1.1f * W, cy - 0.8f * h, "RightArrow"},  // the mirror of the second row
        {cx + 0.6f * W, cy - h, "RightArrow"},
        {cx - 0.6f * W, cy + 1.2f * h, "LeftUpArrow"},
        {cx - W / 2, cy + 1.2f * h, "UpArrow"},
        {cx + 0.6f * W, cy + 1.2f * h, "RightUpArrow"},
        {cx + W / 2, cy + 1.2f * h, "UpArrow"},
        {cx + 0.6f * W, cy, "RightArrow"},
        {cx - 0.6f * W, cy, "LeftArrow"},
        {cx, cy + 1.2f * h, "UpArrow"},
        {cx, cy - 1.2f * h, "DownArrow"},
        {cx + W / 2, cy, nullptr},
        {cx - W / 2, cy, nullptr},
        {cx, cy + h, nullptr},
        {cx, cy - h, nullptr},
        {cx + 0.3f * W, cy - 0.4f * h, nullptr},  // inside yet unseen
    };
    Spawner& s = f.spawner();
    for (const Case& c : cases) {
        Entity& e = f.t.Build(kStillEnemy);
        e.transform().SetPosition({c.x, c.y, 0});
        s.enemyList = {Ref<Entity>(e)};
        f.t.Step();
        const std::vector<std::string> expected =
            c.arrow ? std::vector<std::string>{c.arrow} : std::vector<std::string>{};
        EXPECT_EQ(f.LitArrows(), expected) << "at (" << (c.x - cx) / W << " W, " << (c.y - cy) / h << " h)";
        e.Destroy();
    }

    // Several enemies light several arrows; one that a camera sees lights nothing, wherever it is.
    Entity& left = f.t.Build(kStillEnemy);
    left.transform().SetPosition({cx - 0.6f * W, cy, 0});
    Entity& up = f.t.Build(kStillEnemy);
    up.transform().SetPosition({cx, cy + 1.2f * h, 0});
    Entity& seen = f.t.Build(R"({"name": "Seen", "position": [100, -50, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "art/match/pickup-big"}]})");
    f.t.Build(R"({"name": "Far Camera", "position": [100, -50, -10], "components": [{"type": "Camera"}]})");
    s.enemyList = {Ref<Entity>(left), Ref<Entity>(seen), Ref<Entity>(up)};
    f.t.Step(2);
    EXPECT_EQ(f.LitArrows(), (std::vector<std::string>{"LeftArrow", "UpArrow"}));
}

// The arrows read the renderer each enemy has at that moment: the first one in its component list, found
// again when that one is taken off, when the list changes order or loses an enemy, and an error (as for
// any missing component) once there is none.
TEST(Spawner, TheArrowsAskTheRendererEachEnemyHasNow) {
    SpawnerFixture f(1e9f, 1e9f, 1.0f / 60.0f);
    Camera& camera = *f.t.Find("Main Camera").GetComponent<Camera>();
    const float h = camera.orthographicSize, W = h * camera.aspect(), cx = 10.0f, cy = 2.0f;
    f.t.Build(R"({"name": "Far Camera", "position": [100, -50, -10], "components": [{"type": "Camera"}]})");
    // Under the far camera, down and right of the main one: a blank mesh first (never seen), then a
    // sprite the far camera sees.
    Entity& two = f.t.Build(R"({"name": "Two", "position": [100, -50, 0], "components": [
        {"type": "MeshRenderer"}, {"type": "SpriteRenderer", "sprite": "art/match/pickup-big"}]})");
    Entity& left = f.t.Build(kStillEnemy);
    left.transform().SetPosition({cx - 0.6f * W, cy, 0});
    Entity& up = f.t.Build(kStillEnemy);
    up.transform().SetPosition({cx, cy + 1.2f * h, 0});
    Spawner& s = f.spawner();
    using Lit = std::vector<std::string>;

    s.enemyList = {Ref<Entity>(two)};
    f.t.Step(2);
    EXPECT_EQ(f.LitArrows(), Lit{"RightDownArrow"}) << "the blank mesh answers";
    two.GetComponent<MeshRenderer>()->Destroy();
    f.t.Step(2);
    EXPECT_EQ(f.LitArrows(), Lit{}) << "the seen sprite answers once the mesh is gone";

    s.enemyList = {Ref<Entity>(left), Ref<Entity>(two), Ref<Entity>(up)};
    f.t.Step();
    EXPECT_EQ(f.LitArrows(), (Lit{"LeftArrow", "UpArrow"}));
    s.enemyList = {Ref<Entity>(two), Ref<Entity>(up), Ref<Entity>(left)};
    f.t.Step();
    EXPECT_EQ(f.LitArrows(), (Lit{"LeftArrow", "UpArrow"})) << "another order";
    s.RemoveEnemy(two);
    f.t.Step();
    EXPECT_EQ(f.LitArrows(), (Lit{"LeftArrow", "UpArrow"})) << "the first one taken out";
    s.RemoveEnemy(up);
    f.t.Step();
    EXPECT_EQ(f.LitArrows(), Lit{"LeftArrow"});

    s.enemyList = {Ref<Entity>(two), Ref<Entity>(left)};
    two.GetComponent<SpriteRenderer>()->Destroy();
    f.t.Step(2);
    EXPECT_TRUE(f.t.log().Contains("Error in Spawner.Update")) << "an enemy without any renderer";
    EXPECT_EQ(f.LitArrows(), Lit{}) << "the update stopped at the first enemy";

    // With all eight lit, an enemy after them without a renderer is still reported.
    s.enemyList.clear();
    const Vec2 eight[] = {{cx - 1.1f * W, cy - 0.6f * h},
                          {cx + 0.6f * W, cy - 1.2f * h},
                          {cx - 0.6f * W, cy + 1.2f * h},
                          {cx + 0.6f * W, cy + 1.2f * h},
                          {cx + 0.6f * W, cy},
                          {cx - 0.6f * W, cy},
                          {cx, cy + 1.2f * h},
                          {cx, cy - 1.2f * h},
                          {cx - 0.6f * W, cy}};
    for (Vec2 at : eight) {
        Entity& e = f.t.Build(kStillEnemy);
        e.transform().SetPosition({at.x, at.y, 0});
        s.enemyList.emplace_back(e);
    }
    s.enemyList.emplace_back(two);
    f.t.log().lines.clear();
    f.t.Step();
    EXPECT_EQ(f.LitArrows().size(), 8u);
    EXPECT_TRUE(f.t.log().Contains("Error in Spawner.Update")) << "the last enemy has no renderer";
}

TEST(Spawner, ShipDestroyedFreezesTheListedEnemiesAndHoldsSpawnsBackFiveHundredSeconds) {
    SpawnerFixture f(0.25f, 1e9f, 0.25f, "Enemy");
    Spawner& s = f.spawner();
    f.t.Step(3);
    ASSERT_EQ(s.enemyList.size(), 3u);
    s.interpolationPeriod = 3.0f;
    f.t.Step(4);  // let them land and walk

    s.ShipDestroyed();
    EXPECT_TRUE(s.end);
    EXPECT_EQ(s.time(), -500.0f);
    for (const Ref<Entity>& e : s.enemyList) {
        EXPECT_EQ(e->GetComponent<SkeletalAnimation>()->timeScale(), 0.0f);
        EXPECT_TRUE(e->GetComponent<EnemyMove>()->dead);
    }
    f.t.Step();  // the bodies go at the end of the frame
    std::vector<Vec3> frozenAt;
    for (const Ref<Entity>& e : s.enemyList) {
        EXPECT_EQ(e->GetComponent<Body2D>(), nullptr);
        frozenAt.push_back(e->transform().position());
    }

    // The next spawn comes when the clock has climbed from -500 to the interval of 3 s: on frame 2012.
    for (int frame = 2; frame < 2012; ++frame) {
        f.t.Step();
        ASSERT_EQ(s.enemyList.size(), 3u) << "frame " << frame;
        ASSERT_TRUE(f.LitArrows().empty()) << "frame " << frame;
    }
    f.t.Step();
    EXPECT_EQ(s.enemyList.size(), 4u);
    for (size_t i = 0; i < frozenAt.size(); ++i) EXPECT_EQ(s.enemyList[i]->transform().position(), frozenAt[i]);
    f.t.Step(8);
    EXPECT_TRUE(f.LitArrows().empty()) << "no arrow after the end, even for a later enemy";
    EXPECT_FALSE(s.enemyList[3]->GetComponent<EnemyMove>()->dead);
}

}  // namespace
}  // namespace ms::match
