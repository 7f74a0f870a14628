/*
 * Plays the opening of a match in small scenes built from JSON: the marine's scripted drift to the
 * left, the alien that stays off until it is seen, and the touch of a mother ship that switches
 * the match on. Each case builds a scene of its own, steps the engine and then reads the
 * components, so what is changed before or after a step decides the frame in which it shows.
 * IntroScene runs with short frames to make velocities countable, while MatchScene keeps the
 * harness's defaults. The last test stands apart: it draws two platforms and counts colour patches
 * in the rendered picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/EnemyMove.h"
#include "match/EnemyStartGame.h"
#include "match/GameStart.h"
#include "match/Move.h"
#include "match/Platform.h"
#include "match/PlayerAimWeapon.h"
#include "match/PlayerInitialMove.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/Body2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/ui/Canvas.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::HarnessOptions;
using test::TestEngine;

// One physics step per frame, so that a frame's velocity change is one step's push.
HarnessOptions OneStepPerFrame() {
    HarnessOptions options;
    // This has to match the length of a physics step. With a longer frame several pushes could
    // fall into one frame, and the velocities expected below would no longer hold.
    options.dt = 0.02f;
    return options;
}

// The intro: a floating marine (no gravity, no ground, `drag` for the slowing of the ground) and the
// scripted alien on its own platform, 12 units to the right of the camera, out of view.
std::string IntroJson(float drag) {
    // The maxVelocity of 5 is there to be overwritten, which the first test checks. With an
    // orthographic size of 5, a 16 to 9 screen shows about 8.9 units to each side, so the alien at
    // x = 12 starts out of view. The Spawner is disabled, so the alien is the one entry expected
    // in its list.
    return R"([
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
    {"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
  {"name": "Spawner", "components": [{"type": "Spawner", "enabled": false}]},
  {"name": "Marine", "components": [
    {"type": "Body2D", "gravityScale": 0, "fixedRotation": true, "linearDrag": )" +
           std::to_string(drag) + R"(},
    {"type": "BoxCollider2D", "size": [0.8, 1.6]},
    {"type": "MeshRenderer"},
    {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/marine.json"}]},
  {"name": "ArmLeft", "components": [{"type": "PlayerAimWeapon", "enabled": false}]},
  {"name": "AlienGround", "position": [12, -0.3, 0], "components": [{"type": "BoxCollider2D", "size": [30, 0.2]}]},
  {"name": "Alien", "position": [12, 0, 0], "components": [
    {"type": "MeshRenderer"},
    {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/alien.json", "animationName": "walk"},
    {"type": "EnemyMove", "spawner": "Spawner", "groundDetection": "Alien", "distance": 0.5}]},
  {"name": "Intro", "components": [
    {"type": "PlayerInitialMove", "animation": "Marine#SkeletalAnimation", "body2D": "Marine#Body2D",
     "enemy": "Alien#EnemyMove", "left": "ArmLeft#PlayerAimWeapon", "maxVelocity": 5}]}
])";
}

// The accessors look their entity up on each call and dereference the component unchecked, so
// enemy() and enemyRenderer() are not for use once the alien has been destroyed.
struct IntroScene {
    explicit IntroScene(float drag = 0.0f) { t.BuildAll(IntroJson(drag)); }
    Body2D& marine() { return *t.Find("Marine").GetComponent<Body2D>(); }
    EnemyMove& enemy() { return *t.Find("Alien").GetComponent<EnemyMove>(); }
    PlayerInitialMove& intro() { return *t.Find("Intro").GetComponent<PlayerInitialMove>(); }
    Renderer& enemyRenderer() { return *t.Find("Alien").GetComponent<Renderer>(); }
    AnimationState& marineState() { return t.Find("Marine").GetComponent<SkeletalAnimation>()->state(); }
    // Moves the camera to the alien's x and keeps its z. The renderer's visibility does not follow
    // until a frame has been rendered from there.
    void LookAtEnemy() { t.Find("Main Camera").transform().SetPosition({12, 0, -10}); }

    // Built before the constructor's body runs, although it is declared last, so BuildAll finds a
    // working engine.
    TestEngine t{OneStepPerFrame()};
};

TEST(Intro, BeforeTheFirstFrameTheMarineWalksAndTheEnemyIsHeldAndListed) {
    IntroScene s;
    TestEngine& t = s.t;
    t.Step();
    AnimationState& state = s.marineState();
    // GetCurrent may return null for a track that plays nothing, so both tracks are checked before
    // they are dereferenced.
    ASSERT_TRUE(state.GetCurrent(0) && state.GetCurrent(2));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "stand");
    EXPECT_EQ(state.GetCurrent(2)->animationName(), "walk");
    EXPECT_TRUE(state.GetCurrent(0)->loop && state.GetCurrent(2)->loop);
    EXPECT_FALSE(s.enemy().enabled());
    const auto& listed = t.Find("Spawner").GetComponent<Spawner>()->enemyList;
    ASSERT_EQ(listed.size(), 1u);
    // Compared by address: the list must hold this very entity, not one like it.
    EXPECT_EQ(listed[0].Get(), &t.Find("Alien"));
    EXPECT_EQ(s.intro().maxVelocity, -2.0f) << "the scene's value is replaced";
}

TEST(Intro, PushHoldsTheMarineAtAboutTwoUnitsPerSecondLeftUntilTheEnemyIsGone) {
    struct Row {
        const char* name;
        float drag;
        bool enemyGoneAfterFirstFrame;
        float low, high;  ///< the horizontal velocity after 3 s
    };
    // Without drag each push adds -0.3 (-15 N on 1 kg over 0.02 s): the seventh reaches -2.1 and is the last.
    const Row rows[] = {
        {"no drag: stops pushing at -2 or less", 0.0f, false, -2.1001f, -2.0999f},
        {"drag: pushed again whenever it slows above -2", 1.0f, false, -2.35f, -1.95f},
        // The destroy takes effect at the end of the frame that asks for it, after that frame's push.
        {"enemy gone: no push after the frame it went in", 0.0f, true, -0.6001f, -0.5999f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IntroScene s(row.drag);
        TestEngine& t = s.t;
        t.Step();
        // A step adds the push and then divides by 1 + 0.02 * drag. Without drag the first frame
        // gives -0.3, with a drag of 1 it gives -0.3 / 1.02, about -0.294.
        EXPECT_NEAR(s.marine().velocity().x, -0.3f / (1.0f + 0.02f * row.drag), 1e-4f) << "the push starts at once";
        // Asked for between two frames, so it is carried out at the end of the loop's first frame.
        // That frame still pushes, which makes two pushes in all: -0.6.
        if (row.enemyGoneAfterFirstFrame) t.Find("Alien").Destroy();
        float lowest = 0.0f;
        // 150 frames of 0.02 s are the 3 s of the table.
        for (int frame = 0; frame < 150; ++frame) {
            t.Step();
            lowest = std::min(lowest, s.marine().velocity().x);
        }
        // The band for a drag of 1 follows from the step: coasting from just past -2 gives about
        // -2 / 1.02 = -1.96, and a push from just above -2 gives about -2.3 / 1.02 = -2.25. Both
        // lie between -2.35 and -1.95, wherever in this cycle the last frame falls.
        EXPECT_GE(s.marine().velocity().x, row.low);
        EXPECT_LE(s.marine().velocity().x, row.high);
        // The final velocity alone could hide an overshoot that drag has since worn off, so the
        // lowest value of the whole run is held to the same limit.
        EXPECT_GE(lowest, row.low) << "never pushed past one step's gain";
    }
}

TEST(Intro, TheEnemyWakesInTheFirstStepThatFindsItSeen) {
    IntroScene s;
    s.t.Step(5);
    EXPECT_FALSE(s.enemyRenderer().IsVisible());
    EXPECT_FALSE(s.enemy().enabled());
    s.LookAtEnemy();
    // Visibility is marked when a frame renders, after its physics step: the next frame's step wakes it.
    for (int frame = 0; frame < 3; ++frame) {
        // Has to be read before the step, because the step's own render changes it. In frame 0 the
        // camera has moved but nothing is rendered yet, so the alien stays off; frame 1 finds it
        // seen and wakes it; frame 2 shows that it stays awake.
        const bool seenBeforeStep = s.enemyRenderer().IsVisible();
        s.t.Step();
        EXPECT_EQ(s.enemy().enabled(), seenBeforeStep) << "frame " << frame;
        EXPECT_TRUE(s.enemyRenderer().IsVisible());
    }
}

TEST(Intro, OnlyJumpOffWithTheEnemyInViewStopsThePush) {
    struct Row {
        bool enemyInView;
        bool jumpedOff;
        bool pushes;
    };
    // All four combinations are needed: the two middle rows show that neither condition stops the
    // push alone.
    const Row rows[] = {{false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "in view " << row.enemyInView << ", jumped off " << row.jumpedOff);
        IntroScene s;
        TestEngine& t = s.t;
        t.Step();
        if (row.enemyInView) s.LookAtEnemy();
        PlayerAimWeapon& arm = *t.Find("ArmLeft").GetComponent<PlayerAimWeapon>();
        if (row.jumpedOff) {
            // The test starts the routine itself. It must still be running after 0.86 s and be
            // done 0.1 s later, so its end is pinned to the time between the two checks.
            s.intro().StartRoutine(s.intro().JumpOff());
            t.StepSeconds(0.86f);
            EXPECT_FALSE(s.intro().stopAnimation());
            EXPECT_FALSE(arm.enabled());
        }
        // Also run for the rows without a jump: it gives the moved camera frames to render, so
        // that the alien counts as seen before the push is judged.
        t.StepSeconds(0.1f);
        EXPECT_EQ(s.intro().stopAnimation(), row.jumpedOff);
        EXPECT_EQ(arm.enabled(), row.jumpedOff);
        if (row.jumpedOff) {
            EXPECT_EQ(s.marineState().GetCurrent(2)->animationName(), "stand");
        }
        // Clears what earlier pushes left behind. There is no gravity or drag in this scene, so
        // after three frames a velocity to the left can only come from a new push: about -0.9 with
        // pushes, 0 without.
        s.marine().SetVelocity({0.0f, 0.0f});
        t.Step(3);
        EXPECT_EQ(s.marine().velocity().x < 0.0f, row.pushes) << s.marine().velocity().x;
    }
}

// The match held back by GameStart; the walker carries EnemyStartGame and is sent into a crate (no tag)
// or a mother ship. `omit` leaves one of EnemyStartGame's references unset.
std::string MatchJson(const std::string& omit) {
    // Gives the field with its leading comma, or nothing at all, so the JSON stays valid whichever
    // field is left out. Only the three fields written through ref can be omitted; a name from the
    // shared block has no effect.
    auto ref = [&](const std::string& field, const std::string& path) {
        return field == omit ? std::string{} : ", \"" + field + "\": \"" + path + "\"";
    };
    // GameStart and EnemyStartGame get the same references, so the parts one holds back are the
    // parts the other releases.
    const std::string shared = R"("move": "Marine#Move", "spawner": "Spawner#Spawner",
      "playerAimWeaponRight": "ArmRight#PlayerAimWeapon", "playerAimWeaponLeft": "ArmLeft#PlayerAimWeapon",
      "shootingScript": "Marine#ShootingScript", "arrowCanvas": "Arrows#Canvas", "buttonCanvas": "Buttons#Canvas")";
    return R"([
  {"name": "Start", "components": [{"type": "GameStart", )" +
           shared + R"(}]},
  {"name": "Marine", "components": [
    {"type": "MeshRenderer"}, {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/marine.json"},
    {"type": "Move"}, {"type": "ShootingScript"}]},
  {"name": "ArmRight", "components": [{"type": "PlayerAimWeapon"}]},
  {"name": "ArmLeft", "components": [{"type": "PlayerAimWeapon"}]},
  {"name": "Spawner", "components": [{"type": "Spawner"}]},
  {"name": "Arrows", "components": [{"type": "Canvas"}]},
  {"name": "Buttons", "components": [{"type": "Canvas"}]},
  {"name": "Intro", "components": [{"type": "PlayerInitialMove", "enabled": false}]},
  {"name": "Crate", "position": [-3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 4]}]},
  {"name": "Ship", "tag": "MotherShip", "position": [3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 4]}]},
  {"name": "Walker", "components": [
    {"type": "Body2D", "gravityScale": 0, "fixedRotation": true},
    {"type": "BoxCollider2D", "size": [1, 1]},
    {"type": "EnemyStartGame", )" +
           shared + ref("animation", "Marine#SkeletalAnimation") + ref("start", "Start#GameStart") +
           ref("playerInitial", "Intro#PlayerInitialMove") + R"(}]}
])";
}

struct MatchScene {
    explicit MatchScene(const std::string& omit = "") {
        t.BuildAll(MatchJson(omit));
        // GameStart needs this frame to switch the parts off. The walker touches nothing yet: its
        // box reaches 0.5 to each side, and the crate and the ship begin 2.5 from the middle.
        t.Step();
    }
    /// Sends the walker from the middle into `target` until it has touched it.
    void Touch(const std::string& target) {
        Entity& walker = t.Find("Walker");
        // Starting from the middle again ends an earlier contact, so a second call with the same
        // target makes a new one.
        walker.transform().SetPosition({0, 0, 0});
        walker.GetComponent<Body2D>()->SetVelocity({t.Find(target).transform().position().x > 0 ? 8.0f : -8.0f, 0});
        // The walker has 2 units to cover at 8 units per second, so it arrives after about 0.25 s
        // and the rest of the time is for the contact to take effect.
        t.StepSeconds(0.5f);
    }
    /// Whether each held-back part is on: Move, Spawner, both arms, the guns, both panels.
    std::vector<bool> Parts() {
        Entity& marine = t.Find("Marine");
        return {marine.GetComponent<Move>()->enabled(),
                t.Find("Spawner").GetComponent<Spawner>()->enabled(),
                t.Find("ArmLeft").GetComponent<PlayerAimWeapon>()->enabled(),
                t.Find("ArmRight").GetComponent<PlayerAimWeapon>()->enabled(),
                marine.GetComponent<ShootingScript>()->enabled(),
                t.Find("Arrows").GetComponent<Canvas>()->enabled(),
                t.Find("Buttons").GetComponent<Canvas>()->enabled()};
    }
    // Asks for the component and not the entity, since the entity outlives it.
    bool GameStartGone() { return t.Find("Start").GetComponent<GameStart>() == nullptr; }
    float DefaultMix() { return t.Find("Marine").GetComponent<SkeletalAnimation>()->state().data().defaultMix; }
    int ErrorsOf(const std::string& type) {
        int n = 0;
        // The dot after the type keeps a longer type name that begins the same way from being
        // counted. The comparison adds 0 or 1 for each line.
        for (const std::string& line : t.log().lines) n += line.starts_with("Error in " + type + ".");
        return n;
    }

    TestEngine t;
};

TEST(MatchStart, HeldBackUntilAShipIsTouchedThenReleasedOnce) {
    MatchScene m;
    const std::vector<bool> off(7, false), on(7, true);
    EXPECT_EQ(m.Parts(), off);
    EXPECT_EQ(m.DefaultMix(), 0.1f) << "the marine's data cross-fades by 0.1 s";

    // The crate comes first, while the match is still held back; after a release this touch could
    // prove nothing.
    m.Touch("Crate");
    EXPECT_EQ(m.Parts(), off) << "only a mother ship releases the match";
    EXPECT_FALSE(m.GameStartGone());

    m.Touch("Ship");
    EXPECT_EQ(m.Parts(), on);
    EXPECT_TRUE(m.GameStartGone());
    EXPECT_NE(m.t.scene().Find("Start"), nullptr) << "GameStart goes, its entity stays";
    EXPECT_EQ(m.DefaultMix(), 0.0f);
    // Here the whole entity has gone, not just the component. The scene's own Find is used because
    // it answers null for a missing entity.
    EXPECT_EQ(m.t.scene().Find("Intro"), nullptr);

    // By now GameStart and the intro are gone, so this contact shows that the release copes with
    // references whose targets no longer exist.
    m.Touch("Ship");
    EXPECT_EQ(m.Parts(), on);
    EXPECT_EQ(m.ErrorsOf("GameStart") + m.ErrorsOf("EnemyStartGame"), 0) << "a second contact changes nothing";
}

TEST(MatchStart, ReleaseStepsRunInOrderUpToAMissingReference) {
    struct Row {
        const char* omit;
        bool gameStartGone;
        bool mixCleared;
        bool introGone;
        int errors;
    };
    // Each row shows which steps came before the one that failed: enable, GameStart, mix, intro.
    const Row rows[] = {
        {"start", false, false, false, 1},
        {"animation", true, false, false, 1},
        {"playerInitial", true, true, false, 0},  // an intro that is not there is skipped, not reported
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.omit);
        MatchScene m(row.omit);
        m.Touch("Ship");
        // The parts are switched on before any of the three references is used, so all seven are
        // on in every row, even where a later step fails.
        EXPECT_EQ(m.Parts(), std::vector<bool>(7, true));
        EXPECT_EQ(m.GameStartGone(), row.gameStartGone);
        // A mix that was not cleared still has the 0.1 set at the start, so comparing with 0 tells
        // whether this step was reached.
        EXPECT_EQ(m.DefaultMix() == 0.0f, row.mixCleared);
        EXPECT_EQ(m.t.scene().Find("Intro") == nullptr, row.introGone);
        EXPECT_EQ(m.ErrorsOf("EnemyStartGame"), row.errors);
    }
}

// A texture of two columns over two rows: red | blue above white | blue, so that each repetition shows
// one red patch at its upper left.
std::shared_ptr<Texture> Quadrants() {
    // Pixel row 0 is the upper one. Blue on the right parts the red patches of neighbouring
    // repetitions across, and white below parts them upwards. Point filtering keeps the colours
    // unmixed; blended edges would blur the count of patches.
    Image image(2, 2);
    image.SetPixel(0, 0, Rgba8{255, 0, 0, 255});
    image.SetPixel(1, 0, Rgba8{0, 0, 255, 255});
    image.SetPixel(0, 1, Rgba8{255, 255, 255, 255});
    image.SetPixel(1, 1, Rgba8{0, 0, 255, 255});
    return std::make_shared<Texture>(std::move(image), "test/quadrants", TextureFilter::Point);
}

TEST(PlatformTexture, RepeatsOncePerScaleFactorAcrossAndOncePerUnitUp) {
    struct Row {
        Vec3 position;
        Vec2 scale;
        float scaleFactor;
        Vec2 repeats;
    };
    // The repeats are the width divided by the scale factor, and the height as it is: 6 / 2 = 3 by
    // 1 for the first platform, 4 / 1 = 4 by 2 for the second.
    const Row rows[] = {{{0, 2.5f, 0}, {6, 1}, 2, {3, 1}}, {{0, -2, 0}, {4, 2}, 1, {4, 2}}};
    TestEngine t;
    Entity& cameraEntity = t.scene().CreateEntity("Camera");
    cameraEntity.transform().SetPosition({0, 0, -10});
    Camera& camera = cameraEntity.AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Color::Black();
    // One shared material: each platform must take a copy of its own.
    auto texture = Quadrants();
    auto shared = std::make_shared<Material>(texture, "test/shared");
    // Two pixels at 2 pixels per unit give a sprite of 1 by 1, so an entity's scale is also its
    // size in the world.
    auto sprite = Sprite::Whole(texture, 2.0f);  // one world unit square before scaling
    std::vector<SpriteRenderer*> renderers;
    for (const Row& row : rows) {
        Entity& e = t.scene().CreateEntity("Platform");
        e.transform().SetPosition(row.position);
        e.transform().SetLocalScale({row.scale.x, row.scale.y, 1});
        SpriteRenderer& r = e.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetSharedMaterial(shared);
        // Set before the only frame this test runs, so Platform has its factor by the time the
        // picture is drawn.
        e.AddComponent<Platform>().scaleFactor = row.scaleFactor;
        renderers.push_back(&r);
    }
    // Drawing has to be on before the step, as the picture read afterwards is the one that step
    // renders.
    ASSERT_TRUE(t.engine().Get<RenderSystem>().EnableDrawing());
    t.Step();
    const Image frame = t.engine().Get<RenderSystem>().LastFrame();
    auto isRed = [&](Vec3 world) {
        Vec3 s = camera.WorldToScreenPoint(world);
        Rgba8 p = frame.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
        // The limits leave room for small rounding in the colours, while white fails on green and
        // blue, and both blue and the black background fail on red.
        return p.r > 200 && p.g < 60 && p.b < 60;
    };
    // Red patches met along a line from `a` to `b`.
    auto redRuns = [&](Vec3 a, Vec3 b) {
        // Counts the changes from not red to red, so a patch counts once however many samples hit
        // it. The longest line is 5.96 units, which puts samples about 0.015 apart, far closer
        // than the narrowest patch of 0.5.
        int runs = 0;
        bool inRed = false;
        for (int i = 0; i <= 400; ++i) {
            bool red = isRed(a + (b - a) * (static_cast<float>(i) / 400.0f));
            runs += red && !inRed;
            inRed = red;
        }
        return runs;
    };
    // Checked after the step: a Platform that wrote its tiling into the shared material would show
    // here, and would change the other platform with it.
    EXPECT_EQ(shared->mainTextureScale, (Vec2{1, 1}));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(renderers[i]->material().mainTextureScale, row.repeats);
        const Vec3 p = row.position;
        // For the first platform this gives left = -3 and bottom = 2, with repetitions 2 wide and
        // 1 high. The line across then runs at y = 2.75 and the line up at x = -2.5, each through
        // the middle of a red patch.
        const float left = p.x - row.scale.x / 2, bottom = p.y - row.scale.y / 2;
        const float repeatWidth = row.scale.x / row.repeats.x, repeatHeight = row.scale.y / row.repeats.y;
        // Across, through the red (upper) half of the top repetition; up, through the red (left) half of
        // the first repetition.
        const float acrossY = bottom + row.scale.y - repeatHeight / 4;
        // The ends are drawn in by 0.02 so that rounding to pixels does not put a sample on the
        // platform's edge or beyond it.
        EXPECT_EQ(redRuns({left + 0.02f, acrossY, 0}, {left + row.scale.x - 0.02f, acrossY, 0}),
                  static_cast<int>(row.repeats.x));
        const float upX = left + repeatWidth / 4;
        EXPECT_EQ(redRuns({upX, bottom + 0.02f, 0}, {upX, bottom + row.scale.y - 0.02f, 0}),
                  static_cast<int>(row.repeats.y));
    }
}

}  // namespace
}  // namespace ms::match
