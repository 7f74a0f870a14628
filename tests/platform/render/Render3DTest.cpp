// Meshes under a perspective camera on the OpenGL device: depth, lighting, perspective-correct textures,
// transparency, and what the 2D fallback device says instead.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

const Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

class Scene3D : public ::testing::Test {
protected:
    explicit Scene3D(const char* device = "gl") {
        test::EngineOptions o;
        o.install = InstallRender;
        o.device = device;
        t = std::make_unique<test::EngineHarness>(o);
    }
    RenderSystem& render() { return t->engine().Get<RenderSystem>(); }
    Camera& AddCamera(Vec3 position, Vec3 euler = {}) {
        Entity& e = t->scene().CreateEntity("Camera");
        e.transform().SetPosition(position);
        e.transform().SetEulerAngles(euler);
        Camera& c = e.AddComponent<Camera>();
        c.orthographic = false;
        c.fieldOfView = 60;
        c.clearFlags = CameraClear::SolidColor;
        c.backgroundColor = Color::Black();
        return c;
    }
    MeshRenderer& AddSolid(const char* name, const char* primitive, Vec3 position, Vec3 scale, Color color) {
        Entity& e = t->scene().CreateEntity(name);
        e.transform().SetPosition(position);
        e.transform().SetLocalScale(scale);
        EXPECT_TRUE(e.AddComponent<MeshFilter>().SetPrimitive(primitive));
        MeshRenderer& r = e.AddComponent<MeshRenderer>();
        r.color = color;
        return r;
    }
    Image Frame() {
        EXPECT_TRUE(render().EnableDrawing());
        t->Step();
        return render().LastFrame();
    }
    std::unique_ptr<test::EngineHarness> t;
};

TEST_F(Scene3D, ANearBoxHidesAFarOneWhateverTheDrawingOrder) {
    AddCamera({0, 0, 0});
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near box made first" : "far box made first");
        MeshRenderer* near = nullptr;
        MeshRenderer* far = nullptr;
        if (nearFirst) near = &AddSolid("Near", "Box", {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
        far = &AddSolid("Far", "Box", {0, 0, 10}, {4, 4, 1}, {0, 0, 1, 1});
        if (!nearFirst) near = &AddSolid("Near", "Box", {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
        // The sorting order would put the far box on top if drawing order decided.
        far->sortingOrder = nearFirst ? 5 : -5;
        Image frame = Frame();
        EXPECT_EQ(frame.GetPixel(640, 360), kRed) << "the near box in the middle";
        // The near box reaches 69 pixels up from the middle, the far one 131.
        EXPECT_EQ(frame.GetPixel(640, 360 - 100), kBlue) << "the far box around it";
        near->entity().Destroy();
        far->entity().Destroy();
        t->Step();
    }
}

TEST_F(Scene3D, TexturesArePerspectiveCorrect) {
    // A floor from z = 2 to z = 42 under a camera 1 unit above it: red for its first half, blue for the rest.
    Camera& camera = AddCamera({0, 1, 0});
    Entity& e = t->scene().CreateEntity("Floor");
    e.transform().SetPosition({0, 0, 22});
    e.transform().SetLocalScale({4, 1, 40});
    e.AddComponent<MeshFilter>().SetPrimitive("Plane");
    auto& r = e.AddComponent<MeshRenderer>();
    // The plane's v runs from 1 at its near edge to 0 at its far edge: rows top (far) blue, bottom red.
    Image tex(1, 2);
    tex.SetPixel(0, 0, kBlue);
    tex.SetPixel(0, 1, kRed);
    r.material().mainTexture = std::make_shared<Texture>(std::move(tex), "test/halves", TextureFilter::Point);
    Image frame = Frame();
    // The texture changes colour at z = 22, which is far above the middle of the floor's screen span.
    float boundary = camera.WorldToScreenPoint({0, 0, 22}).y;
    float nearEdge = camera.WorldToScreenPoint({0, 0, 2}).y, farEdge = camera.WorldToScreenPoint({0, 0, 42}).y;
    ASSERT_GT(nearEdge - farEdge, 100.0f);
    EXPECT_LT(boundary, (nearEdge + farEdge) * 0.5f - 20.0f) << "the test tells the two apart";
    EXPECT_EQ(frame.GetPixel(640, static_cast<int>(boundary) + 3), kRed);
    EXPECT_EQ(frame.GetPixel(640, static_cast<int>(boundary) - 3), kBlue);
}

TEST_F(Scene3D, TheLightBrightensTheFacesItShinesOn) {
    AddCamera({0, 3, -3}, {45, 0, 0});
    Entity& sun = t->scene().CreateEntity("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});  // straight down
    sun.AddComponent<Light>().color = Color::White();
    AddSolid("Box", "Box", {0, 0, 0}, {2, 2, 2}, Color::White());
    Camera* camera = Camera::Main(t->engine());
    Image frame = Frame();
    Vec3 top = camera->WorldToScreenPoint({0, 1, 0}), front = camera->WorldToScreenPoint({0, 0, -1});
    Rgba8 lit = frame.GetPixel(static_cast<int>(top.x), static_cast<int>(top.y));
    Rgba8 side = frame.GetPixel(static_cast<int>(front.x), static_cast<int>(front.y));
    EXPECT_EQ(lit.r, 255) << "ambient plus the full light";
    Rgba8 ambient = Rgba8::From(render().ambientLight());
    EXPECT_NEAR(side.r, ambient.r, 2) << "the front face, at right angles to the light, gets ambient only";
}

TEST_F(Scene3D, TransparentMeshesBlendOverOpaqueOnesWhateverTheirOrder) {
    AddCamera({0, 0, 0});
    MeshRenderer& glass = AddSolid("Glass", "Box", {0, 0, 5}, {2, 2, 0.1f}, {1, 0, 0, 0.5f});
    AddSolid("Wall", "Box", {0, 0, 10}, {10, 10, 1}, {0, 0, 1, 1});
    glass.sortingOrder = -10;  // made first and sorted first: still drawn after the opaque wall
    Image frame = Frame();
    Rgba8 p = frame.GetPixel(640, 360);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.b, 127, 2);
}

class Fallback3D : public Scene3D {
protected:
    Fallback3D() : Scene3D("sdl") {}
};

TEST_F(Fallback3D, TheSdlDeviceSaysOnceThatThe3DSceneNeedsOpenGLAndStillDraws2D) {
    AddCamera({0, 0, 0});
    AddSolid("Box", "Box", {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
    Image frame = Frame();
    t->Step(2);
    EXPECT_FALSE(render().device()->CanDraw3D());
    int said = 0;
    for (const std::string& line : t->log().lines)
        if (line.find("need OpenGL 3.3 or OpenGL ES 3.0") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(frame.GetPixel(640, 360), (Rgba8{0, 0, 0, 255})) << "no flat, depthless picture of the box";
}

}  // namespace
}  // namespace ms
