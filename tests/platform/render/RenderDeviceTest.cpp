/*
 * Draws small lists of quads through a headless render device and compares pixels read back from
 * the finished frame. Drawing follows one order: BeginFrame, any viewport or clear, Draw for each
 * list, EndFrame, and only then LastFrame or the frame's statistics. The parameterised tests run
 * once per backend, while the tests outside that suite make a device of their own. Expected
 * positions are in frame pixels, with y growing downwards.
 */
#include "platform/render/RenderDevice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ms {
namespace {

// Every device must draw these the same: OpenGL 3.3, OpenGL ES 3.0 (the phones' API, from the same
// shader source) and SDL's renderer, the fallback.
class HeadlessDevice : public ::testing::TestWithParam<DeviceKind> {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can use the device
    // without checking it. The note is kept in the fixture for the failure messages about the
    // backend name.
    void SetUp() override {
        std::string error;
        DeviceOptions options;
        options.headless = true;
        options.kind = GetParam();
        device = RenderDevice::Create(options, &error, &note);
        ASSERT_TRUE(device) << error;
    }
    std::unique_ptr<RenderDevice> device;
    std::string note;
};

// One texel per colour in a single row. Point filtering keeps neighbouring columns from blending,
// so tests can compare colours exactly.
std::shared_ptr<Texture> Stripes(std::initializer_list<Rgba8> columns) {
    Image image(static_cast<int>(columns.size()), 1);
    int x = 0;
    for (Rgba8 c : columns) image.SetPixel(x++, 0, c);
    return std::make_shared<Texture>(std::move(image), "stripes", TextureFilter::Point);
}

// A w x h quad centred on (cx, cy), turned by `degrees`, with UVs from (0, 0) to uvMax.
void AddQuad(DrawList& list, std::shared_ptr<const Texture> tex, Vec2 c, Vec2 size, float degrees, Vec2 uvMax) {
    float a = degrees * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p{corners[i].x * size.x, corners[i].y * size.y};
        // The corner is scaled first and turned second, so the quad keeps its right angles. With y
        // pointing down, a positive angle turns it clockwise on screen: at 30 degrees the point
        // 200 pixels right of the centre moves to about (173, 100) from it.
        v[i].position = {c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs};
        v[i].uv = {(corners[i].x + 0.5f) * uvMax.x, (corners[i].y + 0.5f) * uvMax.y};
    }
    // Both triangles share the diagonal from corner 0 to corner 2.
    uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(std::move(tex), v, idx);
}

const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

TEST(AutoDevice, DrawsWithOpenGLWithDepth) {
    // The kind is left at its default, so this tests the device's own choice of backend, not a
    // requested one.
    DeviceOptions options;
    options.headless = true;
    std::string error, note;
    auto device = RenderDevice::Create(options, &error, &note);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->backendName(), "opengl") << note;
    EXPECT_TRUE(device->CanDraw3D());
}

TEST_P(HeadlessDevice, OpensAtTheDefaultSizeAndNamesItsBackend) {
    const char* expected = GetParam() == DeviceKind::OpenGL     ? "opengl"
                           : GetParam() == DeviceKind::OpenGLES ? "opengles"
                                                                : "sdl-opengl";
    EXPECT_EQ(device->backendName(), expected) << note;
    EXPECT_EQ(device->CanDraw3D(), GetParam() != DeviceKind::SdlRenderer);
    EXPECT_EQ(device->width(), 1280);
    EXPECT_EQ(device->height(), 720);
}

TEST_P(HeadlessDevice, RotatedQuadShowsEveryTexelColumn) {
    auto tex = Stripes({kRed, kGreen, kBlue, kWhite});
    device->BeginFrame();
    DrawList list;
    AddQuad(list, tex, {640, 360}, {400, 100}, 30, {1, 1});
    device->Draw(list);
    device->EndFrame();
    Image frame = device->LastFrame();
    const Rgba8 expected[4] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) {
        // Distance of a column's middle from the quad's centre: -150, -50, 50 and 150 for columns
        // 100 pixels wide. Turned by 30 degrees, the first lands near pixel (510, 285).
        float along = ((i + 0.5f) / 4 - 0.5f) * 400;
        int x = static_cast<int>(640 + along * std::cos(30 * kDegToRad));
        int y = static_cast<int>(360 + along * std::sin(30 * kDegToRad));
        EXPECT_EQ(frame.GetPixel(x, y), expected[i]) << "column " << i;
    }
}

TEST_P(HeadlessDevice, TextureScaleThreeRepeatsTheTextureThreeTimesAcross) {
    auto tex = Stripes({kRed, kBlue});
    device->BeginFrame();
    DrawList list;
    // A u range of 0 to 3 over two texels gives six bands of 100 pixels across 600. Coordinates
    // above 1 must wrap, since clamping would stretch the last column instead.
    AddQuad(list, tex, {640, 360}, {600, 100}, 0, {3, 1});
    device->Draw(list);
    device->EndFrame();
    Image frame = device->LastFrame();
    // Walk the middle row of the quad and list the runs of one colour.
    std::vector<std::pair<Rgba8, int>> runs;
    for (int x = 340; x < 940; ++x) {
        Rgba8 p = frame.GetPixel(x, 360);
        if (runs.empty() || !(runs.back().first == p))
            runs.push_back({p, 1});
        else
            ++runs.back().second;
    }
    ASSERT_EQ(runs.size(), 6u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, i % 2 == 0 ? kRed : kBlue) << i;
        EXPECT_NEAR(runs[i].second, 100, 1) << i;
    }
}

TEST_P(HeadlessDevice, ClearFillsOnlyTheViewport) {
    device->BeginFrame();
    device->SetViewport({0, 0, 640, 720});
    device->Clear({0, 1, 0, 1});
    // Moving the viewport after the clear must leave the green half alone, and the right half
    // keeps the black it had.
    device->SetViewport({640, 0, 640, 720});
    DrawList list;
    AddQuad(list, nullptr, {100, 100}, {20, 20}, 0, {1, 1});  // viewport pixels: lands at 740, 100
    device->Draw(list);
    device->EndFrame();
    Image frame = device->LastFrame();
    EXPECT_EQ(frame.GetPixel(320, 360), kGreen);
    EXPECT_EQ(frame.GetPixel(960, 360), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(frame.GetPixel(740, 100), kWhite);
    // The same coordinates counted from the frame's corner must still be green, which shows that
    // the quad was moved by the viewport's origin.
    EXPECT_EQ(frame.GetPixel(100, 100), kGreen);
}

TEST_P(HeadlessDevice, ChangedTextureIsUploadedAgain) {
    auto tex = Stripes({kRed});
    auto frameCentre = [&] {
        device->BeginFrame();
        DrawList list;
        AddQuad(list, tex, {640, 360}, {50, 50}, 0, {1, 1});
        device->Draw(list);
        device->EndFrame();
        return device->LastFrame().GetPixel(640, 360);
    };
    EXPECT_EQ(frameCentre(), kRed);
    tex->image().SetPixel(0, 0, kBlue);
    // The same Texture object is drawn both times, so a device that looked only at its identity
    // would show red again. The mark tells it that the texels differ.
    tex->MarkChanged();
    EXPECT_EQ(frameCentre(), kBlue);
}

TEST_P(HeadlessDevice, ATextureChangedAfterItWasDrawnLeavesTheEarlierDrawingAsItWas) {
    auto tex = Stripes({kRed});
    device->BeginFrame();
    DrawList left, right;
    AddQuad(left, tex, {320, 360}, {50, 50}, 0, {1, 1});
    device->Draw(left);
    // The change falls between two draws of one frame. A device that gathers quads and draws them
    // later must not let the new texels reach the quad already handed over.
    tex->image().SetPixel(0, 0, kBlue);
    tex->MarkChanged();
    AddQuad(right, tex, {960, 360}, {50, 50}, 0, {1, 1});
    device->Draw(right);
    device->EndFrame();
    Image frame = device->LastFrame();
    EXPECT_EQ(frame.GetPixel(320, 360), kRed);
    EXPECT_EQ(frame.GetPixel(960, 360), kBlue);
}

TEST(GlDevice, ListsOfOneTextureInOneViewportBecomeOneCallFromOneVertexBuffer) {
    DeviceOptions options;
    options.headless = true;
    options.kind = DeviceKind::OpenGL;
    std::string error;
    auto device = RenderDevice::Create(options, &error);
    ASSERT_TRUE(device) << error;
    auto red = Stripes({kRed}), blue = Stripes({kBlue});
    device->BeginFrame();
    // Three lists of two red quads and one blue quad make 7 quads, or 14 triangles. Differing
    // angles and positions must not split the red ones; only the change of texture starts a second
    // call.
    for (int i = 0; i < 3; ++i) {
        DrawList list;
        AddQuad(list, red, {100.0f + 50 * i, 100}, {20, 20}, 10, {1, 1});
        AddQuad(list, red, {100.0f + 50 * i, 200}, {20, 20}, 20, {1, 1});
        device->Draw(list);
    }
    DrawList other;
    AddQuad(other, blue, {600, 100}, {20, 20}, 0, {1, 1});
    device->Draw(other);
    device->EndFrame();
    EXPECT_EQ(device->lastFrameStats().drawCalls, 2) << "six red quads, then one blue";
    EXPECT_EQ(device->lastFrameStats().vertexUploads, 1);
    EXPECT_EQ(device->lastFrameStats().triangles, 14u);
    EXPECT_EQ(device->LastFrame().GetPixel(150, 200), kRed);
}

INSTANTIATE_TEST_SUITE_P(Devices, HeadlessDevice,
                         ::testing::Values(DeviceKind::OpenGL, DeviceKind::OpenGLES, DeviceKind::SdlRenderer),
                         [](const ::testing::TestParamInfo<DeviceKind>& info) {
                             // The result becomes part of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores, so a backend name
                             // such as "sdl-opengl" would not do.
                             return info.param == DeviceKind::OpenGL     ? "OpenGL"
                                    : info.param == DeviceKind::OpenGLES ? "OpenGLES"
                                                                         : "SdlRenderer";
                         });

}  // namespace
}  // namespace ms
