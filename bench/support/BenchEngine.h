#pragma once
/// How the benchmarks start an engine: headless (no window; drawing only once a benchmark enables it), and
/// for the drawing ones a camera entity "Camera" at (0, 0, -10) looking at the origin.

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"

namespace ms::bench {

/// A headless engine's settings, reading scenes and art from `assetsDir` (none: an engine of code alone).
inline EngineConfig HeadlessConfig(std::filesystem::path assetsDir = {}) {
    EngineConfig config;
    config.assetsDir = std::move(assetsDir);
    config.headless = true;
    return config;
}

/// A headless engine with the render module, then `install`'s modules, then the camera, which `view` sets up.
inline std::unique_ptr<Engine> EngineWithCamera(const std::function<void(Camera&)>& view,
                                                const std::function<void(Engine&)>& install = {}) {
    auto engine = std::make_unique<Engine>(HeadlessConfig());
    InstallRender(*engine);
    if (install) install(*engine);
    Entity& cam = engine->scene().CreateEntity("Camera");
    cam.transform().SetPosition({0, 0, -10});
    view(cam.AddComponent<Camera>());
    return engine;
}

}  // namespace ms::bench
