#include "app/FrameLoop.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms {

long long RunFrames(Engine& engine, const FrameRun& run) {
    RenderSystem* render = engine.Find<RenderSystem>();
    // Where the last frame is not known in advance, every frame is kept until the run ends.
    if (run.screenshot && render && run.frames < 0) render->PrepareScreenshot();
    auto last = std::chrono::steady_clock::now();
    long long f = 0;
    for (; run.frames < 0 || f < run.frames; ++f) {
        float dt = run.dt;
        if (run.measureTime) {
            auto now = std::chrono::steady_clock::now();
            dt = f == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
            last = now;
        }
        // Only the frame that is written is drawn (headless) and read back.
        if (run.screenshot && render && f == run.frames - 1) render->PrepareScreenshot();
        engine.RunFrame(dt);
        if (engine.quitRequested()) {
            ++f;
            break;
        }
    }
    return f;
}

}  // namespace ms
