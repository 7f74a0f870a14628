// The executable's frame loop with the game's full module list, in this process.

#include "app/FrameLoop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Modules.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms::test {
namespace {

// Hands back an engine with PhysicsDrop loaded and no frame run yet, so each test decides which
// frames run. A failed load is recorded but does not stop the test, and the caller has to call
// Shutdown.
std::unique_ptr<Engine> Headless() {
    EngineConfig config;
    config.assetsDir = MOTHERSHIP_ASSETS_DIR;
    config.headless = true;
    auto engine = std::make_unique<Engine>(config);
    InstallModules(*engine);
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow("PhysicsDrop", &error)) << error;
    return engine;
}

TEST(FrameLoop, AHeadlessScreenshotRunDrawsOnlyTheLastFrame) {
    // With one frame the first is also the last; with 240, the first 239 must pass without being
    // drawn.
    for (long long frames : {1LL, 240LL}) {
        SCOPED_TRACE(frames);
        auto engine = Headless();
        EXPECT_EQ(RunFrames(*engine, {.frames = frames, .dt = 1.0f / 60.0f, .screenshot = true}), frames);
        RenderSystem& render = engine->Get<RenderSystem>();
        EXPECT_EQ(render.renderedFrames(), frames) << "every frame still marks what the cameras see";
        EXPECT_EQ(render.drawnFrames(), 1) << "only the frame written is drawn and read back";
        EXPECT_FALSE(render.LastFrame().empty());
        engine->Shutdown();
    }
}

TEST(FrameLoop, WithoutAScreenshotAHeadlessRunDrawsNothing) {
    auto engine = Headless();
    // The screenshot member is left out here, so this run relies on its default being off.
    RunFrames(*engine, {.frames = 30, .dt = 1.0f / 60.0f});
    EXPECT_EQ(engine->Get<RenderSystem>().drawnFrames(), 0);
    engine->Shutdown();
}

}  // namespace
}  // namespace ms::test
