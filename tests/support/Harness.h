#pragma once
// A small engine for tests: headless, a fixed frame time, captured log lines, a temporary data folder
// for the preference store, and helpers to build scenes from code or JSON snippets.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneData.h"

namespace ms::test {

struct HarnessOptions {
    /// Installs subsystems and types; by default the full module list of the game.
    std::function<void(Engine&)> install;
    bool fullModules = true;
    uint32_t seed = 12345u;
    float dt = 1.0f / 60.0f;
    bool keepDataDir = false;
    /// The assets folder; empty for the source tree's.
    std::filesystem::path assetsDir;
};

/// The game's full module list at a given fixed frame time.
inline HarnessOptions AtFrameTime(float dt) {
    HarnessOptions o;
    o.dt = dt;
    return o;
}

class TestEngine {
public:
    explicit TestEngine(HarnessOptions options = {});
    ~TestEngine();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    Input& input() { return engine_->input(); }
    CaptureSink& log() { return *capture_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Steps `frames` frames of the harness's fixed frame time.
    void Step(int frames = 1);
    /// Steps until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);

    /// Builds entities from a JSON entity object or array and makes them live (fails the test on errors).
    Entity& Build(const std::string& json);
    std::vector<Entity*> BuildAll(const std::string& json);
    /// Replaces the scene with a scene file's text (fails the test on errors).
    void LoadSceneJson(const std::string& json, const std::string& name = "TestScene");
    /// Plays an input script from the next frame on (frame numbers count from the current frame).
    void PlayScript(const std::string& script);

    Entity& Find(const std::string& path);
    /// The preference store's file content as read from disk ("" when there is none).
    std::string PrefsFile() const;
    float dt() const { return options_.dt; }

private:
    HarnessOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<CaptureSink> capture_;
};

/// The assets folder of the source tree.
std::filesystem::path AssetsDir();

}  // namespace ms::test
