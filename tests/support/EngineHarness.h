#pragma once
// A small engine for engine tests: headless, a fixed frame time, captured log lines, a temporary data
// folder for the preference store, and helpers to build scenes from code or JSON snippets. It installs
// only what the test asks for and reads no game asset; the game's harness is tests/support/Harness.h.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneData.h"

namespace ms::test {

struct EngineOptions {
    /// Installs the subsystems and types the test needs.
    std::function<void(Engine&)> install;
    uint32_t seed = 12345u;
    float dt = 1.0f / 60.0f;
    bool keepDataDir = false;
    /// Empty: an empty folder of the test's own.
    std::filesystem::path assetsDir;
    /// The drawing device once drawing is enabled: "auto", "gl", "gles" or "sdl".
    std::string device = "auto";
};

class EngineHarness {
public:
    explicit EngineHarness(EngineOptions options = {});
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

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
    /// Presses `key` (an input script key name, such as "Escape") in the next frame, lets go of it in the
    /// one after, and steps both frames.
    void PressKey(const std::string& key);
    /// Clicks the UI element at `path` (as the input script's "click" does) and steps two frames.
    void Click(const std::string& path);

    Entity& Find(const std::string& path);
    /// The preference store's file content as read from disk ("" when there is none).
    std::string PrefsFile() const;
    float dt() const { return options_.dt; }

protected:
    /// `modules` installs before the options' own `install`.
    EngineHarness(EngineOptions options, const std::function<void(Engine&)>& modules);

private:
    EngineOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<CaptureSink> capture_;
};

}  // namespace ms::test
