// The OpenGL device must draw the 2D game as SDL's renderer did before it: the demo scenes, the start
// menu and the match, pixel by pixel within a small tolerance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/RenderSystem.h"
#include "tests/support/Harness.h"

namespace ms {
namespace {

struct Picture {
    std::string backend;
    Image frame;
};

Picture Draw(const std::string& scene, const std::string& device) {
    test::HarnessOptions options;
    options.device = device;
    test::TestEngine t(options);
    std::string error;
    EXPECT_TRUE(t.engine().LoadSceneNow(scene, &error)) << error;
    RenderSystem& render = t.engine().Get<RenderSystem>();
    EXPECT_TRUE(render.EnableDrawing());
    t.Step(20);
    return {render.device() ? render.device()->backendName() : "", render.LastFrame()};
}

class DeviceComparison : public ::testing::TestWithParam<const char*> {};

TEST_P(DeviceComparison, TheGlDeviceDrawsTheSceneAsSdlsRendererDoes) {
    Picture gl = Draw(GetParam(), "gl");
    Picture sdl = Draw(GetParam(), "sdl");
    ASSERT_EQ(gl.backend, "opengl");
    ASSERT_TRUE(sdl.backend.starts_with("sdl-")) << sdl.backend;
    ASSERT_EQ(gl.frame.width(), sdl.frame.width());
    ASSERT_EQ(gl.frame.height(), sdl.frame.height());
    ASSERT_FALSE(gl.frame.empty());
    // Rasterisers may round an edge pixel or a filtered texel differently; the picture must not differ.
    constexpr int kChannelTolerance = 8;
    long long off = 0, total = 0, sumDiff = 0;
    int worst = 0;
    for (int y = 0; y < gl.frame.height(); ++y)
        for (int x = 0; x < gl.frame.width(); ++x) {
            Rgba8 a = gl.frame.GetPixel(x, y), b = sdl.frame.GetPixel(x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            sumDiff += d;
            off += d > kChannelTolerance;
            ++total;
        }
    double offShare = static_cast<double>(off) / static_cast<double>(total);
    double meanDiff = static_cast<double>(sumDiff) / static_cast<double>(total);
    EXPECT_LT(offShare, 0.002) << off << " pixels differ by more than " << kChannelTolerance << " (worst " << worst
                               << ")";
    EXPECT_LT(meanDiff, 0.5) << "worst difference " << worst;
    RecordProperty("pixelsOff", static_cast<int>(off));
    RecordProperty("worstDifference", worst);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DeviceComparison, ::testing::Values("Gallery", "StartMenu", "SampleScene"));

}  // namespace
}  // namespace ms
