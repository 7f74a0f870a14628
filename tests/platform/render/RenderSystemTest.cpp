/*
 * Runs whole scenes through the render system and checks what cameras see, what lands on top and
 * which pixels come out. Most tests build entities in a harness, step it, then read either the
 * renderers' visibility marks or the last frame. World points are projected through the main
 * camera to find the pixel to compare. Visibility is worked out with drawing off as well, but a
 * frame to read needs drawing enabled before the step. Later tests cover asset loading, the sprite
 * fade and the bounding box used for quick culling.
 */
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

// Installs the render module alone. The time step is a parameter because the fade test needs frame
// counts that come to round ages.
test::EngineOptions RenderOnly(float dt = 1.0f / 60.0f) {
    test::EngineOptions o;
    o.install = InstallRender;
    o.dt = dt;
    return o;
}

const Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

std::shared_ptr<Texture> Columns(std::initializer_list<Rgba8> colors) {
    Image image(static_cast<int>(colors.size()), 1);
    int x = 0;
    for (Rgba8 c : colors) image.SetPixel(x++, 0, c);
    return std::make_shared<Texture>(std::move(image), "test/columns", TextureFilter::Point);
}

std::shared_ptr<Texture> Plain(Rgba8 c) { return Columns({c}); }

class RenderScene : public ::testing::Test {
protected:
    RenderSystem& render() { return t.engine().Get<RenderSystem>(); }

    // The tag makes this the camera that Camera::Main picks, and the solid black clear gives a
    // known background. A size of 5 is half the view's height, so 10 units fill 720 pixels: 72
    // pixels a unit.
    Camera& AddCamera(Vec3 position, float size = 5.0f) {
        Entity& e = t.scene().CreateEntity("Camera");
        e.tag = "MainCamera";
        e.transform().SetPosition(position);
        Camera& c = e.AddComponent<Camera>();
        c.orthographicSize = size;
        c.clearFlags = CameraClear::SolidColor;
        c.backgroundColor = Color::Black();
        return c;
    }
    /// A sprite of `size` world units (a texture of one texel per unit column, stretched) at `position`.
    SpriteRenderer& AddSprite(const std::string& name, Vec3 position, std::shared_ptr<Texture> texture,
                              Vec2 size = {2, 2}) {
        Entity& e = t.scene().CreateEntity(name);
        e.transform().SetPosition(position);
        e.transform().SetLocalScale({size.x, size.y, 1});
        SpriteRenderer& r = e.AddComponent<SpriteRenderer>();
        auto sprite = Sprite::Whole(texture, static_cast<float>(texture->width()));
        // Pixels per unit equal to the texture's width make the sprite one unit wide however many
        // columns it has. The local x scale is then its width in the world: two columns with a
        // size of {6, 2} span 6 units.
        sprite->pixelsPerUnit = static_cast<float>(texture->width());  // one unit wide before scaling
        sprite->rect.height = static_cast<float>(texture->height());
        r.SetSprite(sprite);
        return r;
    }
    // Drawing has to be on before the step, or there is no new frame to return. Tests call this
    // repeatedly, so enabling must also succeed when drawing is already on.
    Image Frame() {
        EXPECT_TRUE(render().EnableDrawing());
        t.Step();
        return render().LastFrame();
    }
    /// The pixel under a world point as the main camera shows it.
    Rgba8 PixelAt(const Image& frame, Vec3 world) {
        // The projection uses the camera as it is now, not as it was when the frame was drawn, so
        // a test must not move it in between.
        Vec3 s = Camera::Main(t.engine())->WorldToScreenPoint(world);
        return frame.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    test::EngineHarness t{RenderOnly()};
};

TEST_F(RenderScene, ASpriteInsideTheViewIsSeenAndOneOutsideIsNot) {
    struct Case {
        const char* name;
        Vec3 position;
        bool seen;
    };
    // Orthographic size 5 at 16:9: the view spans x in [-8.89, 8.89] and y in [-5, 5]; sprites are 2 x 2.
    const Case cases[] = {
        {"centre", {0, 0, 0}, true},
        {"far right", {20, 0, 0}, false},
        {"overlapping the edge", {9.5f, 0, 0}, true},
        {"just past the edge", {10.0f, 0, 0}, false},
        {"above", {0, 6.2f, 0}, false},
        {"behind the camera", {0, 0, -20}, false},
    };
    // Sprites reach 1 unit from their centre. At x = 9.5 the left edge is at 8.5, inside the
    // view's 8.89, but at x = 10 it is at 9.0, outside. At y = 6.2 the lower edge is at 5.2, above
    // the view's 5.
    AddCamera({0, 0, -10});
    std::vector<SpriteRenderer*> sprites;
    for (const Case& c : cases) sprites.push_back(&AddSprite(c.name, c.position, Plain(kWhite)));
    // First without drawing (as tests and headless runs go), then drawing the same scene.
    for (bool drawing : {false, true}) {
        if (drawing) {
            ASSERT_TRUE(render().EnableDrawing());
        }
        for (SpriteRenderer* s : sprites) s->SetVisible(!s->IsVisible());  // stale marks must not survive
        t.Step();
        // Drawing stays off in the first pass, which shows that the marks do not depend on a
        // device drawing anything.
        EXPECT_EQ(render().IsDrawing(), drawing);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(sprites[i]->IsVisible(), cases[i].seen)
                << cases[i].name << (drawing ? " (drawn)" : " (not drawn)");
    }
}

TEST_F(RenderScene, DisabledRendererOrCameraSeesNothing) {
    Camera& camera = AddCamera({0, 0, -10});
    SpriteRenderer& sprite = AddSprite("s", {0, 0, 0}, Plain(kWhite));
    t.Step();
    ASSERT_TRUE(sprite.IsVisible());
    sprite.SetEnabled(false);
    t.Step();
    EXPECT_FALSE(sprite.IsVisible());
    // The sprite is switched on again before the camera goes off, so the last check can fail only
    // on account of the camera.
    sprite.SetEnabled(true);
    camera.SetEnabled(false);
    t.Step();
    EXPECT_FALSE(sprite.IsVisible());
}

TEST_F(RenderScene, ACameraDetachedFromItsParentKeepsItsWorldPosition) {
    Entity& rig = t.scene().CreateEntity("Rig");
    rig.transform().SetPosition({3, 2, 0});
    Camera& camera = AddCamera({0, 0, 0});
    camera.transform().SetParent(&rig.transform(), false);
    // Added to the rig's (3, 2, 0), this puts the camera at (4, 3, -10) in the world, looking
    // straight at the target 10 units ahead.
    camera.transform().SetLocalPosition({1, 1, -10});
    SpriteRenderer& target = AddSprite("Target", {4, 3, 0}, Plain(kWhite));
    Vec3 screenBefore = camera.WorldToScreenPoint({4, 3, 0});

    camera.transform().DetachFromParent();
    // Were the camera still a child, this would carry it to (51, 51, -10) and the target would
    // leave the view.
    rig.transform().SetPosition({50, 50, 0});
    t.Step();
    EXPECT_EQ(camera.transform().position(), (Vec3{4, 3, -10}));
    Vec3 screenAfter = camera.WorldToScreenPoint({4, 3, 0});
    EXPECT_NEAR(screenAfter.x, screenBefore.x, 1e-3f);
    EXPECT_NEAR(screenAfter.y, screenBefore.y, 1e-3f);
    EXPECT_TRUE(target.IsVisible()) << "the camera no longer follows its old parent";
}

TEST_F(RenderScene, PerspectiveCameraSeesWhatIsInFrontWithinItsFieldOfView) {
    Camera& camera = AddCamera({0, 0, -10});
    camera.orthographic = false;
    camera.fieldOfView = 60;
    // At 10 units the view is tan(30 deg) * 10 = 5.77 units high to each side.
    SpriteRenderer& inside = AddSprite("inside", {0, 5, 0}, Plain(kWhite));
    // The sprite covers y from 7 to 9, wholly above the 5.77 limit, while the one at y = 5 covers
    // 4 to 6 and is partly in view.
    SpriteRenderer& outside = AddSprite("outside", {0, 8, 0}, Plain(kWhite));
    SpriteRenderer& behind = AddSprite("behind", {0, 0, -12}, Plain(kWhite));
    t.Step();
    EXPECT_TRUE(inside.IsVisible());
    EXPECT_FALSE(outside.IsVisible());
    EXPECT_FALSE(behind.IsVisible());
}

TEST_F(RenderScene, TextureScaleThreeRepeatsTheTextureThreeTimesAcross) {
    AddCamera({0, 0, -10});
    // Both kinds of renderer must honour the material's texture scale, though one takes its
    // texture from the material and the other from its sprite. Each strip is 6 units wide, so the
    // same pixel walk serves both.
    for (bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh renderer" : "sprite renderer");
        Renderer* renderer;
        if (mesh) {
            Entity& e = t.scene().CreateEntity("Quad");
            Vec3 corners[4] = {{-3, -1, 0}, {3, -1, 0}, {3, 1, 0}, {-3, 1, 0}};
            e.AddComponent<MeshFilter>().mesh().AddQuad(corners, {0, 0}, {1, 1}, Color::White());
            renderer = &e.AddComponent<MeshRenderer>();
            renderer->material().mainTexture = Columns({kRed, kBlue});
        } else {
            renderer = &AddSprite("Strip", {0, 0, 0}, Columns({kRed, kBlue}), {6, 2});
        }
        renderer->material().SetTextureScale("_MainTex", {3, 1});
        Image frame = Frame();
        // 6 world units at 72 pixels a unit: 432 pixels, 72 for each half of each copy.
        std::vector<std::pair<Rgba8, int>> runs;
        for (int x = 640 - 216; x < 640 + 216; ++x) {
            Rgba8 p = frame.GetPixel(x, 360);
            // A new run starts at 0 because the line below counts its first pixel too.
            if (runs.empty() || !(runs.back().first == p)) runs.push_back({p, 0});
            ++runs.back().second;
        }
        ASSERT_EQ(runs.size(), 6u);
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, i % 2 == 0 ? kRed : kBlue) << i;
            EXPECT_NEAR(runs[i].second, 72, 1) << i;
        }
        // The strip goes before the next pass puts its own in the same place; otherwise one could
        // cover the other and hide a failure.
        renderer->entity().Destroy();
        t.Step();
    }
}

TEST_F(RenderScene, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        std::string layerA;
        int orderA;
        float zA;
        std::string layerB;
        int orderB;
        float zB;
        Rgba8 top;
    };
    const Case cases[] = {
        {"higher order on top", "Default", 1, 0, "Default", 0, 0, kRed},
        {"order beats creation", "Default", 0, 0, "Default", 1, 0, kBlue},
        {"layer beats order", "Front", 0, 0, "Default", 99, 0, kRed},
        {"nearer on top when order ties", "Default", 0, 1, "Default", 0, -1, kBlue},
        {"later created on top when all ties", "Default", 0, 0, "Default", 0, 0, kBlue},
    };
    AddCamera({0, 0, -10});
    // Layers are listed from back to front, so anything in "Front" covers "Default" whatever the
    // orders, even 0 against 99.
    render().SetSortingLayers({"Default", "Front"});
    for (const Case& c : cases) {
        SpriteRenderer& a = AddSprite("A", {0, 0, c.zA}, Plain(kRed));
        // Shifted by 0.5, blue covers x from -0.5 to 1.5 and red from -1 to 1. The pixel read at x
        // = 0.3 lies in both, so its colour tells which one is on top. With the camera at z = -10,
        // the smaller z is the nearer.
        SpriteRenderer& b = AddSprite("B", {0.5f, 0, c.zB}, Plain(kBlue));
        a.sortingLayer = c.layerA;
        a.sortingOrder = c.orderA;
        b.sortingLayer = c.layerB;
        b.sortingOrder = c.orderB;
        Image frame = Frame();
        EXPECT_EQ(PixelAt(frame, {0.3f, 0, 0}), c.top) << c.name;
        a.entity().Destroy();
        b.entity().Destroy();
        t.Step();
    }
}

TEST_F(RenderScene, AMaterialCopyChangesOneRendererOnly) {
    AddCamera({0, 0, -10});
    auto shared = std::make_shared<Material>();
    SpriteRenderer& left = AddSprite("Left", {-2, 0, 0}, Plain(kWhite));
    SpriteRenderer& right = AddSprite("Right", {2, 0, 0}, Plain(kWhite));
    left.SetSharedMaterial(shared);
    right.SetSharedMaterial(shared);

    // The first call to material() swaps the shared material for a copy owned by this renderer, so
    // the new colour reaches neither the shared object nor the right sprite. Code that means to
    // change all users has to go through the shared material instead.
    left.material().SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(right.sharedMaterial(), shared);
    EXPECT_NE(left.sharedMaterial(), shared);
    Image frame = Frame();
    EXPECT_EQ(PixelAt(frame, {-2, 0, 0}), kBlue);
    EXPECT_EQ(PixelAt(frame, {2, 0, 0}), kWhite);

    // The copy is made once: later changes go to the same copy.
    Material* copy = &left.material();
    EXPECT_EQ(&left.material(), copy);
}

TEST_F(RenderScene, TintMixesItsColourInByItsAlpha) {
    AddCamera({0, 0, -10});
    struct Case {
        Color tint;
        Rgba8 expected;
    };
    // Each channel is the sprite's colour times (1 - alpha) plus the tint times alpha. White with
    // half blue gives 255 * 0.5 = 127.5 for red and green, about 128, while blue stays at 255.
    // Alpha 0 changes nothing and alpha 1 replaces the colour.
    for (Case c : {Case{{1, 0, 0, 0}, {255, 255, 255, 255}}, Case{{1, 0, 0, 1}, {255, 0, 0, 255}},
                   Case{{0, 0, 1, 0.5f}, {128, 128, 255, 255}}}) {
        SpriteRenderer& s = AddSprite("Tinted", {0, 0, 0}, Plain(kWhite));
        s.material().SetColor("_Tint", c.tint);
        Image frame = Frame();
        Rgba8 p = PixelAt(frame, {0, 0, 0});
        EXPECT_NEAR(p.r, c.expected.r, 2) << c.tint.a;
        EXPECT_NEAR(p.g, c.expected.g, 2) << c.tint.a;
        EXPECT_NEAR(p.b, c.expected.b, 2) << c.tint.a;
        // The sprite ends 1 unit from its centre, so (3, 3) must show the plain background.
        EXPECT_EQ(PixelAt(frame, {3, 3, 0}), (Rgba8{0, 0, 0, 255})) << "the tint stays inside the sprite";
        s.entity().Destroy();
        t.Step();
    }
}

TEST_F(RenderScene, RotatedSpriteShowsEveryColumnOfItsTexture) {
    AddCamera({0, 0, -10});
    const Rgba8 green{0, 255, 0, 255};
    SpriteRenderer& s = AddSprite("Turned", {0, 0, 0}, Columns({kRed, green, kBlue, kWhite}), {4, 1});
    s.transform().SetEulerAngles({0, 0, 30});
    Image frame = Frame();
    const Rgba8 expected[4] = {kRed, green, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) {
        // The column middles lie at -1.5, -0.5, 0.5 and 1.5 units along the sprite. TransformPoint
        // applies the scale of 4 again, hence the division: the first is -0.375 in local space.
        float along = -1.5f + static_cast<float>(i);
        Vec3 p = s.transform().TransformPoint({along / 4.0f, 0, 0});
        EXPECT_EQ(PixelAt(frame, p), expected[i]) << "column " << i;
    }
}

TEST_F(RenderScene, ScreenshotWritesTheLastFrameAsAPng) {
    AddCamera({0, 0, -10});
    AddSprite("s", {0, 0, 0}, Plain(kRed));
    ASSERT_TRUE(render().EnableDrawing());
    t.Step(2);
    auto path = (t.dataDir() / "shot.png").string();
    ASSERT_TRUE(render().WriteScreenshot(path));
    std::string error;
    // The file is decoded again instead of merely looked for, so the size, the red centre and the
    // black corner must all survive the encoding.
    Image back = Image::LoadPng(path, &error);
    ASSERT_EQ(back.width(), 1280) << error;
    ASSERT_EQ(back.height(), 720);
    EXPECT_EQ(back.GetPixel(640, 360), kRed);
    EXPECT_EQ(back.GetPixel(10, 10), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RenderScene, SceneSettingsSetTheSkyAndSortingLayersForThatSceneOnly) {
    // The camera comes from the scene data because AddCamera sets a solid background, which would
    // leave no sky to look at.
    t.LoadSceneJson(R"({"settings": {"sky": "art/sky/night", "sortingLayers": ["Back", "Front"]},
                        "entities": [{"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
                                      "components": [{"type": "Camera"}]}]})");
    ASSERT_TRUE(render().skyMaterial());
    EXPECT_TRUE(render().skyMaterial()->mainTexture);
    EXPECT_LT(render().SortingLayerIndex("Back"), render().SortingLayerIndex("Front"));
    Image frame = Frame();
    Rgba8 top = frame.GetPixel(640, 2), bottom = frame.GetPixel(640, 717);
    EXPECT_LT(top.b + top.g, bottom.b + bottom.g) << "the night sky runs from dark at the top to lighter below";

    // A scene without settings must not inherit them: the sky goes away and the layers fall back
    // to "Default" alone.
    t.LoadSceneJson(R"({"entities": []})", "Other");
    EXPECT_FALSE(render().skyMaterial());
    EXPECT_EQ(render().sortingLayers(), std::vector<std::string>{"Default"});
}

TEST_F(RenderScene, SceneDataFieldsAndBadContentAreReported) {
    Entity& e = t.Build(R"({"name": "Card", "components": [{"type": "SpriteRenderer", "sprite": "art/gallery/card",
        "color": [1, 0, 0, 0.5], "flipX": true, "sortingLayer": "Nowhere", "sortingOrder": 7}]})");
    auto* r = e.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->sortingOrder, 7);
    AddCamera({0, 0, -10});
    // An unknown layer name does not stop the entity from being built with its other fields. The
    // message is looked for after a step with a camera present.
    t.Step();
    EXPECT_TRUE(t.log().Contains("Card: unknown sorting layer \"Nowhere\"")) << "logged with the entity";

    std::string error;
    BuildEntities(t.scene(),
                  R"({"name": "Broken", "components": [{"type": "SpriteRenderer", "sprite": "art/none.png"}]})",
                  nullptr, &error);
    EXPECT_TRUE(t.log().Contains("art/none.png"));
    t.Step();  // a renderer without a sprite draws nothing and does not fail
}

TEST_F(RenderScene, MainCameraPrefersTheTagAndSkipsDisabledCameras) {
    Entity& other = t.scene().CreateEntity("Other");
    Camera& untagged = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(t.engine()), &untagged);
    Camera& tagged = AddCamera({0, 0, -10});
    EXPECT_EQ(Camera::Main(t.engine()), &tagged);
    // Switching off the tagged camera must bring back the untagged one, not leave the scene
    // without a main camera.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(t.engine()), &untagged);
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

TEST(RenderAssets, PngFilesAndGeneratedArtLoadAsTexturesSpritesAndMaterialsSharingOneTexture) {
    // Asset files live under the assets folder: here a folder of the test's own.
    auto assetsDir =
        std::filesystem::temp_directory_path() / ("mothership-render-assets-" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test runs side by side from writing to, or
    // deleting, each other's files.
    std::filesystem::create_directories(assetsDir);
    test::EngineOptions options = RenderOnly();
    // The folder is set before the harness is built, since the harness takes its options at
    // construction.
    options.assetsDir = assetsDir;
    test::EngineHarness t(options);
    Image image(6, 4, {0, 1, 0, 1});
    const std::string path = "green.png";
    ASSERT_TRUE(image.SavePng((assetsDir / path).string()));
    AssetCache& assets = t.engine().assets();
    auto sprite = assets.Get<Sprite>(path);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width(), 6);
    // This is the last texel of the 6 x 4 image, so the whole picture has to have been loaded.
    EXPECT_EQ(sprite->texture->image().GetPixel(5, 3), (Rgba8{0, 255, 0, 255}));
    auto material = assets.Get<Material>(path);
    ASSERT_TRUE(material);
    // The pointers themselves are compared: a sprite and a material made from one path must share
    // a single texture, not hold equal copies.
    EXPECT_EQ(material->mainTexture, sprite->texture);

    auto ship = assets.Get<Sprite>("art/gallery/ship");
    ASSERT_TRUE(ship);
    EXPECT_EQ(assets.Get<Texture>("art/gallery/ship"), ship->texture);

    EXPECT_FALSE(assets.Get<Texture>("../outside.png"));
    EXPECT_TRUE(t.log().Contains("outside the assets folder"));
    EXPECT_FALSE(assets.Get<Texture>((assetsDir / path).string()))
        << "absolute paths are refused, even into the folder";
    EXPECT_FALSE(assets.Get<Texture>("art/unknown"));
    EXPECT_TRUE(t.log().Contains("art/unknown"));
    std::filesystem::remove_all(assetsDir);
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

TEST(SpriteFadeEffect, GrowsAndFadesOverItsDurationThenHolds) {
    test::EngineHarness t(RenderOnly(0.02f));
    Entity& burst = t.Build(R"({"name": "Burst", "scale": [2, 2, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "art/gallery/marker"},
        {"type": "SpriteFade", "duration": 1, "scaleFrom": 0.5, "scaleTo": 1.5, "endAlpha": 0}]})");
    struct Row {
        int frames;  ///< frames stepped in all; each adds 0.02 s of age
        float scale;
        float alpha;
    };
    // Scale eases out (1 - (1 - t)^2), the fade eases in (t^2).
    const Row rows[] = {{25, 2 * 1.25f, 0.75f}, {50, 2 * 1.5f, 0.0f}, {100, 2 * 1.5f, 0.0f}};
    // After 25 frames the age is 0.5 s of 1 s. The eased growth is 1 - 0.25 = 0.75, so the factor
    // is 0.5 + 0.75 = 1.25 on top of the entity's own scale of 2, and alpha is 1 - 0.25 = 0.75.
    // From 50 frames on both hold their end values.
    int stepped = 0;
    for (const Row& row : rows) {
        // The rows give totals, so only the difference is stepped: 25, 25 and then 50 frames.
        t.Step(row.frames - stepped);
        stepped = row.frames;
        EXPECT_NEAR(burst.transform().localScale().x, row.scale, 1e-3f) << row.frames;
        EXPECT_NEAR(burst.GetComponent<SpriteRenderer>()->color.a, row.alpha, 1e-3f) << row.frames;
    }
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

// The quick rejection of renderers far from every view must never reject one the exact test sees: every
// small box the exact test sees, anywhere around the view, overlaps the box around the view.
TEST(CameraViewBox, EveryBoxTheViewSeesOverlapsTheBoxAroundTheView) {
    struct Case {
        const char* what;
        bool orthographic;
        Vec3 position;
        Vec3 euler;
    };
    const Case cases[] = {
        {"orthographic, as the match's camera", true, {60, 10, -10}, {0, 0, 0}},
        {"orthographic, turned about its view axis", true, {3, -2, -10}, {0, 0, 35}},
        {"perspective, turned and raised", false, {0, 2, -6}, {20, -40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraView view;
        view.orthographic = c.orthographic;
        view.orthographicSize = 5.0f;
        view.farClip = 60.0f;
        // The view matrix is the inverse of the camera's placement. The scale stays at 1 so that
        // distances in camera space remain world units.
        view.worldToCamera = Mat4::TRS(c.position, Quat::FromEuler(c.euler), {1, 1, 1}).InverseAffine();
        Vec3 lo, hi;
        view.WorldBoxAround(lo, hi);
        int seen = 0;
        // The grid reaches further along positive x because the first camera stands at x = 60.
        // Both orthographic cases look straight along z, where the view's cross-section stays the
        // same, so a coarse z step of 7 is enough; the turned perspective view needs the finer
        // one.
        for (float x = -70.0f; x <= 140.0f; x += 1.1f)
            for (float y = -70.0f; y <= 70.0f; y += 1.1f)
                for (float z = -70.0f; z <= 70.0f; z += (c.orthographic ? 7.0f : 1.9f)) {
                    const Vec3 min{x, y, z}, max{x + 0.3f, y + 0.3f, z + 0.3f};
                    // Only this direction matters. The box around the view may also take in places
                    // the view does not see, which costs an exact test but loses nothing.
                    if (!view.SeesWorldBox(min, max)) continue;
                    ++seen;
                    ASSERT_TRUE(max.x >= lo.x && min.x <= hi.x && max.y >= lo.y && min.y <= hi.y && max.z >= lo.z &&
                                min.z <= hi.z)
                        << "a box at " << x << ", " << y << ", " << z << " is seen";
                }
        // Guards against an empty pass: if the view saw no boxes, the assertion in the loop would
        // never have run.
        EXPECT_GT(seen, 100);
    }
}

}  // namespace
}  // namespace ms
