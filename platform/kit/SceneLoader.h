#pragma once
// Loading a scene behind a loading screen. Load switches to the loading scene at the end of the frame and
// keeps the target's load pending; GoOn (the loading scene calls it) starts the pending load once, and
// later calls do nothing until a new Load. The load then prepares the target's art, one piece per frame
// (`stepsPerFrame`), before the scene is built at the end of a frame, so the progress (0 to 1; 1 when
// no load is running) grows frame by frame for a bar to show.

#include <string>
#include <vector>

#include "platform/core/Subsystem.h"

namespace ms::kit {

class SceneLoader final : public Subsystem {
public:
    explicit SceneLoader(Engine& engine) : Subsystem(engine) {}

    /// The engine's loader; throws MissingReference when the kit module was not installed.
    static SceneLoader& Of(Engine& engine);

    /// The scene shown while loading.
    std::string loadingScene = "Loading";
    int stepsPerFrame = 1;

    /// Switches to `loading` (or `loadingScene`) and keeps `target` pending. False, with the reason in the
    /// log, when either scene does not exist; then nothing changes.
    bool Load(const std::string& target);
    bool Load(const std::string& target, const std::string& loading);
    /// Starts the pending load; does nothing when none is pending or one is already running.
    void GoOn();
    /// The running load's share done, from 0 to 1; 1 when no load is running.
    float Progress() const;
    bool IsPending() const { return state_ == State::Pending; }
    bool IsLoading() const { return state_ == State::Running; }
    const std::string& target() const { return target_; }

    void EndFrame() override;
    void OnSceneLoaded() override;

private:
    enum class State { Idle, Switching, Pending, Running };
    struct Step {
        enum Kind { Read, Template, Art, Build } kind;
        std::string name;
    };
    void Plan();
    void RunStep(const Step& step);
    void ScanForAssets(const std::string& text);

    State state_ = State::Idle;
    std::string target_;
    std::string loading_;
    std::vector<Step> steps_;
    size_t done_ = 0;
    std::vector<std::string> seen_;
};

}  // namespace ms::kit
