/*
 * Plays the end of a match in a scene reduced to what the ending touches. EndFixture builds it,
 * gives the GameEnder a blast template and runs one frame; a test then sets the ships' lives and
 * calls EndGame. That call does its one-off steps at once and picks a ship; the following frames
 * move the camera there, set off the blast and, after more than two seconds, show the panel. The
 * last test starts one stage earlier, with boxes falling on a ship until its last life goes and
 * the ship ends the match.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/GameEnder.h"
#include "match/MotherShip.h"
#include "match/ScoreManager.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneData.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/ui/Canvas.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::HarnessOptions;
using test::TestEngine;

HarnessOptions Options(float dt) { return test::AtFrameTime(dt); }

// The end of a match: the marine (its controller off, so only ShipDestroyed acts), the camera under the
// rig that follows the marine, two ships, the controls, the panel and the sounds.
constexpr const char* kMatch = R"([
  {"name": "Marine", "components": [
    {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/marine.json", "animationName": "stand"},
    {"type": "Body2D", "gravityScale": 0},
    {"type": "Move", "enabled": false, "animation": "Marine#SkeletalAnimation"}]},
  {"name": "Rig", "position": [1, 1, 0], "children": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]},
  {"name": "Spawner", "components": [{"type": "Spawner", "enabled": false}]},
  {"name": "Guns", "components": [{"type": "ShootingScript", "enabled": false, "megaGunDown": true}]},
  {"name": "Sounds", "components": [
    {"type": "AudioSource", "clip": "sound/explosion-small"},
    {"type": "AudioSource", "clip": "sound/explosion-large"},
    {"type": "ExplosionManager", "small": "Sounds#AudioSource", "large": "Sounds#AudioSource[1]"}]},
  {"name": "Score", "components": [{"type": "ScoreManager"}]},
  {"name": "LeftShip", "tag": "MotherShip", "position": [-11, 0, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "art/match/pickup-big"},
    {"type": "BoxCollider2D", "size": [4, 3]},
    {"type": "MotherShip", "life": 3, "gameEnder": "Ender", "scoreManager": "Score"}]},
  {"name": "RightShip", "tag": "MotherShip", "position": [12, 3, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "art/match/pickup-big"},
    {"type": "BoxCollider2D", "size": [4, 3]},
    {"type": "MotherShip", "life": 3, "gameEnder": "Ender", "scoreManager": "Score"}]},
  {"name": "Joystick"}, {"name": "ButtonMove"}, {"name": "ButtonShot"},
  {"name": "Panel", "components": [{"type": "Canvas", "enabled": false}]},
  {"name": "Ender", "components": [{"type": "GameEnder", "move": "Marine", "spawner": "Spawner",
    "camera": "Rig/Camera", "left": "LeftShip", "right": "RightShip", "buttonmove": "ButtonMove",
    "buttonshot": "ButtonShot", "joystick": "Joystick", "explosionManager": "Sounds", "body2D": "Marine", "shootingScript": "Guns", "canvas": "Panel"}]}
])";

// A plain class instead of a gtest fixture, so a test can make a fresh match inside a loop;
// EndGame takes effect once per GameEnder.
class EndFixture {
public:
    explicit EndFixture(float dt = 0.25f) : t(Options(dt)) {
        std::string error;
        auto blast = BuildEntities(t.engine().templates(), R"({"name": "Blast"})", nullptr, &error);
        EXPECT_TRUE(error.empty()) << error;
        t.BuildAll(kMatch);
        ender().explosionTemplate = blast.at(0);
        // Kept as a reference because EndGame takes the camera out of the rig, after which the
        // path Rig/Camera no longer leads to it.
        camera_ = t.Find("Rig/Camera").transform();
        t.Step();
    }
    GameEnder& ender() { return *t.Find("Ender").GetComponent<GameEnder>(); }
    MotherShip& ship(const char* name) { return *t.Find(name).GetComponent<MotherShip>(); }
    Transform& camera() { return *camera_; }
    int largeSounds() { return t.Find("Sounds").GetComponents<AudioSource>()[1]->playCount(); }
    std::vector<Entity*> Blasts() {
        std::vector<Entity*> out;
        for (Entity* e : t.scene().roots())
            if (e->name == "Blast") out.push_back(e);
        return out;
    }
    bool panelShown() { return t.Find("Panel").GetComponent<Canvas>()->enabled(); }
    TestEngine t;

private:
    Ref<Transform> camera_;
};

TEST(GameEnder, EndGameTakesItsStepsInOrder) {
    // Each row takes away the reference one step uses: that step throws, those before it are done and
    // those after it are not. An empty body is skipped by its own test, so nothing stops there.
    struct Step {
        const char* name;
        std::function<bool(EndFixture&)> done;
    };
    // The order of this table is the order the test demands of EndGame; moving a step there means
    // moving its row here.
    const std::vector<Step> steps = {
        {"move",
         [](EndFixture& f) { return f.t.Find("Marine").GetComponent<SkeletalAnimation>()->timeScale() == 0.0f; }},
        {"camera", [](EndFixture& f) { return f.camera().parent() == nullptr; }},
        {"spawner", [](EndFixture& f) { return f.t.Find("Spawner").GetComponent<Spawner>()->end; }},
        {"shootingScript", [](EndFixture& f) { return !f.t.Find("Guns").GetComponent<ShootingScript>()->megaGunDown; }},
        {"joystick", [](EndFixture& f) { return f.t.scene().Find("Joystick") == nullptr; }},
        {"buttonmove", [](EndFixture& f) { return f.t.scene().Find("ButtonMove") == nullptr; }},
        {"buttonshot", [](EndFixture& f) { return f.t.scene().Find("ButtonShot") == nullptr; }},
        {"body2D", [](EndFixture& f) { return f.t.Find("Marine").GetComponent<Body2D>() == nullptr; }},
        {"left", [](EndFixture& f) { return f.ender().selectedMothership() != nullptr; }},
    };
    // One round more than there are steps: in the last, nothing is taken away and every step must
    // be done.
    for (size_t missing = 0; missing <= steps.size(); ++missing) {
        EndFixture f;
        GameEnder& g = f.ender();
        const std::string name = missing < steps.size() ? steps[missing].name : "nothing";
        // Reset empties only the GameEnder's reference; the entity stays in the scene, so the
        // checks can still look at it.
        if (name == "move") g.move.Reset();
        if (name == "camera") g.camera.Reset();
        if (name == "spawner") g.spawner.Reset();
        if (name == "shootingScript") g.shootingScript.Reset();
        if (name == "joystick") g.joystick.Reset();
        if (name == "buttonmove") g.buttonmove.Reset();
        if (name == "buttonshot") g.buttonshot.Reset();
        if (name == "body2D") g.body2D.Reset();
        if (name == "left") g.left.Reset();
        const bool stops = name != "nothing" && name != "body2D";
        if (stops) {
            EXPECT_THROW(g.EndGame(), MissingReference) << name;
        } else {
            EXPECT_NO_THROW(g.EndGame()) << name;
        }
        // Locked even when the first step throws, so the lock is taken before any step and a
        // failed ending is not run again.
        EXPECT_TRUE(g.locked()) << name;
        f.t.Step();
        for (size_t k = 0; k < steps.size(); ++k) {
            if (name == "body2D" && k == missing) continue;
            // Without spawner, at index 2, move and camera are done and the seven from spawner on
            // are not; without body2D, or with nothing missing, all checked steps are done.
            EXPECT_EQ(steps[k].done(f), !stops || k < missing) << "without " << name << ", step " << steps[k].name;
        }
    }
}

TEST(GameEnder, ChoosesTheShipWithoutLifeAndEndsOnlyOnce) {
    struct Case {
        int leftLife, rightLife;
        const char* chosen;
    };
    // With both ships at 0 the left one wins, and a life below zero counts as none, as in the last
    // row.
    const Case cases[] = {{0, 3, "LeftShip"}, {3, 0, "RightShip"}, {0, 0, "LeftShip"}, {-2, 1, "LeftShip"}};
    for (const Case& c : cases) {
        EndFixture f;
        f.ship("LeftShip").life = c.leftLife;
        f.ship("RightShip").life = c.rightLife;
        f.ender().EndGame();
        EXPECT_EQ(f.ender().selectedMothership(), &f.ship(c.chosen)) << c.leftLife << "/" << c.rightLife;
        // A repeat after everything changed does nothing.
        f.ship("LeftShip").life = c.rightLife;
        f.ship("RightShip").life = c.leftLife;
        f.camera().SetParent(&f.t.Find("Rig").transform());
        EXPECT_NO_THROW(f.ender().EndGame()) << "the controls are gone, but a repeat returns first";
        EXPECT_EQ(f.ender().selectedMothership(), &f.ship(c.chosen));
        EXPECT_NE(f.camera().parent(), nullptr);
    }
}

TEST(GameEnder, CameraGlidesToTheShipAndLandsExactlyThenPanelAfterMoreThanTwoSeconds) {
    EndFixture f;  // frames of 0.25 s: 1.5 units per frame
    f.ship("LeftShip").life = 0;
    f.ender().EndGame();
    // The ship's x and y with the camera's own z of -10, so the camera glides in its plane and
    // keeps its distance.
    const Vec3 goal{-11.0f, 0.0f, -10.0f};
    Vec3 before = f.camera().position();
    int frames = 0;
    while (f.Blasts().empty() && frames < 40) {
        f.t.Step();
        ++frames;
        EXPECT_EQ(f.ender().point(), goal);
        const Vec3 now = f.camera().position();
        // Full steps are checked only while more than 1.5 units remain, since the last one is cut
        // short. The length of the step and the distance gained are both 1.5 only if the camera
        // heads straight for the goal.
        if (Distance(before, goal) > 1.5f) {
            EXPECT_NEAR(Distance(before, now), 1.5f, 1e-4f) << "frame " << frames;
            EXPECT_NEAR(Distance(before, goal) - Distance(now, goal), 1.5f, 1e-4f) << "straight at the goal";
        }
        before = now;
    }
    // From (1, 1) to (-11, 0): 12.04 units, so 8 full frames and a last short one.
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(f.camera().position(), goal) << "landed exactly";
    ASSERT_EQ(f.Blasts().size(), 1u);
    EXPECT_EQ(f.Blasts()[0]->transform().position(), (Vec3{-11, 0, 0}));
    EXPECT_EQ(f.Blasts()[0]->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(f.Blasts()[0]->transform().localEulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(f.t.Find("LeftShip").GetComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(f.t.Find("LeftShip").GetComponent<BoxCollider2D>()) << "the ship's entity stays";
    EXPECT_TRUE(f.ender().cameraReady);
    EXPECT_EQ(f.largeSounds(), 1);

    // Time counts from the frame after the explosion: 2 s exactly after 8 frames, more after 9.
    for (int k = 1; k <= 8; ++k) {
        f.t.Step();
        EXPECT_FALSE(f.panelShown()) << k;
    }
    // 0.25 is exact in binary, so eight frames add up to exactly 2.0 and the plain comparison
    // holds; the panel needs strictly more, which the ninth frame brings.
    EXPECT_EQ(f.ender().time, 2.0f);
    f.t.Step();
    EXPECT_TRUE(f.panelShown());
    f.t.Step(20);
    EXPECT_TRUE(f.panelShown());
    EXPECT_EQ(f.Blasts().size(), 1u);
    EXPECT_EQ(f.largeSounds(), 1);
    EXPECT_EQ(f.camera().position(), goal);
}

TEST(GameEnder, AShipThatMovesAfterTheGoalWasTakenIsNeverReached) {
    EndFixture f;
    f.ship("RightShip").life = 0;
    f.ender().EndGame();
    f.t.Step();
    // The frame before this took (12, 3) as the goal. The camera reaches that place, 11.2 units
    // away, in eight frames and then waits there, because being at the stored goal is not enough
    // once the ship has moved to y = 4.
    f.t.Find("RightShip").transform().SetPosition({12, 4, 0});
    f.t.Step(60);
    EXPECT_EQ(f.camera().position(), (Vec3{12, 3, -10}));
    EXPECT_TRUE(f.Blasts().empty());
    EXPECT_FALSE(f.ender().cameraReady);
    EXPECT_FALSE(f.panelShown());
}

TEST(MotherShip, LosesALifeOnlyToLayerEightAndNeverWhileLocked) {
    EndFixture f(1.0f / 60.0f);
    // A recognisable score: it must turn up in the preferences when the match ends and not before.
    f.t.Find("Score").GetComponent<ScoreManager>()->score = 700;
    MotherShip& ship = f.ship("LeftShip");
    struct Drop {
        int layer;
        bool locked;
        int lifeAfter;
        bool ended;
    };
    // Three lives: two arrivals from layer 8 change nothing else, the third ends the match.
    const Drop drops[] = {{8, false, 2, false}, {0, false, 2, false},  {13, false, 2, false}, {8, true, 2, false},
                          {8, false, 1, false}, {15, false, 1, false}, {8, false, 0, true}};
    // The lives carry over from row to row, so the order of the table counts; locked is set anew
    // each time.
    for (const Drop& d : drops) {
        ship.locked = d.locked;
        // The ship's box is 3 high, so its top is at 1.5; the falling box's underside starts at
        // 2.2 - 0.25 = 1.95 and has 0.45 to fall, for which the 30 frames, half a second, are
        // enough.
        Entity& box = f.t.Build(R"({"name": "Box", "layer": )" + std::to_string(d.layer) + R"(,
          "position": [-11, 2.2, 0], "components": [{"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");
        f.t.Step(30);
        EXPECT_EQ(ship.life, d.lifeAfter) << "layer " << d.layer << (d.locked ? " locked" : "");
        EXPECT_EQ(f.ender().locked(), d.ended);
        EXPECT_EQ(f.t.engine().prefs().GetInt("score"), d.ended ? 700 : 0);
        // Removed so that the next box lands on the ship itself and not on this one.
        box.Destroy();
        f.t.Step();
    }
    EXPECT_EQ(f.ender().selectedMothership(), &ship);
}

}  // namespace
}  // namespace ms::match
