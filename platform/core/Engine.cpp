#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Files.h"
#include "platform/core/SceneBuilder.h"

namespace ms {
namespace {
// Engines alive, in the order they were made. Tests make several one after the other (or one inside
// another's life); the newest one is the running one.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine* Engine::FindRunning() { return LiveEngines().empty() ? nullptr : LiveEngines().back(); }

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      diskCache_(config_.dataDir.empty() ? std::filesystem::path() : config_.dataDir / "cache"),
      random_(config_.seed),
      assets_(config_.assetsDir, log_) {
    prefs_ = std::make_unique<PreferenceStore>(config_.dataDir, log_);
    scene_ = std::make_unique<Scene>(*this, /*live=*/true);
    templates_ = std::make_unique<Scene>(*this, /*live=*/false);
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    Shutdown();
    scene_->Clear(/*keepSurvivors=*/false);
    // Subsystems go last: components unregister from them while the scene is cleared.
    scene_.reset();
    templates_.reset();
    subsystems_.clear();
    std::erase(LiveEngines(), this);
}

void Engine::MissingSubsystem(const std::string& type) {
    throw MissingReference("the subsystem " + type + " is not installed; add its module when assembling the engine");
}

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> build) {
    builders_[name] = std::move(build);
}

bool Engine::SceneExists(const std::string& name) const {
    if (builders_.count(name)) return true;
    if (!IsPlainFileName(name)) return false;  // scene names are file names inside assets/scenes/, never paths
    std::error_code ec;
    return std::filesystem::is_regular_file(config_.assetsDir / "scenes" / (name + ".json"), ec);
}

bool Engine::ReplaceScene(const std::string& name, const std::function<bool(Scene&, std::string*)>& build,
                          std::string* error) {
    for (const auto& s : subsystems_) s->OnSceneUnloading();
    scene_->Clear(/*keepSurvivors=*/true);
    scene_->routines().StopEverything();
    scene_->SetName(name);
    bool ok = build(*scene_, error);
    // One line per load: soak runs compare these counts to catch entities that outlive their match.
    if (ok) log_.Write("Scene " + name + " loaded: " + std::to_string(scene_->entityCount()) + " entities");
    for (const auto& s : subsystems_) s->OnSceneLoaded();
    return ok;
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
    if (auto it = builders_.find(name); it != builders_.end()) {
        auto build = it->second;
        return ReplaceScene(
            name,
            [&](Scene& s, std::string*) {
                build(s);
                return true;
            },
            error);
    }
    auto file = config_.assetsDir / "scenes" / (name + ".json");
    if (!SceneExists(name)) {
        if (error) *error = "unknown scene \"" + name + "\" (no " + file.string() + ")";
        return false;
    }
    return LoadSceneFile(file, error);
}

bool Engine::LoadSceneFile(const std::filesystem::path& file, std::string* error) {
    auto text = ReadFile(file);
    if (!text) {
        if (error) *error = "cannot read the scene file " + file.string();
        return false;
    }
    return ReplaceScene(
        file.stem().string(),
        [&](Scene& s, std::string* e) { return BuildScene(s, *text, file.filename().string(), e); }, error);
}

Entity* Engine::Template(const std::string& name) {
    if (auto it = loadedTemplates_.find(name); it != loadedTemplates_.end()) return it->second;
    // Template names are file names inside assets/templates/, never paths.
    if (!IsPlainFileName(name)) {
        log_.Write("Template \"" + name + "\": not a template name");
        return nullptr;
    }
    auto file = config_.assetsDir / "templates" / (name + ".json");
    auto text = ReadFile(file);
    if (!text) {
        log_.Write("Template \"" + name + "\": cannot read " + file.string());
        return nullptr;
    }
    // A template that copies itself (or one that copies it back) would build forever.
    if (std::find(templatesLoading_.begin(), templatesLoading_.end(), name) != templatesLoading_.end()) {
        std::string chain;
        for (const std::string& t : templatesLoading_) chain += t + ".json -> ";
        log_.Write("Template \"" + name + "\": " + name + ".json refers to itself through " + chain + name + ".json");
        return nullptr;
    }
    templatesLoading_.push_back(name);
    std::string error;
    Entity* e = BuildTemplate(*templates_, *text, file.filename().string(), &error);
    templatesLoading_.pop_back();
    if (!e)
        log_.Write("Template \"" + name + "\": " + error);
    else
        loadedTemplates_[name] = e;
    return e;
}

void Engine::RunFrame(float unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f) unscaledDt = 0.0f;
    Time& t = time_;
    t.unscaledDeltaTime_ = unscaledDt;
    t.deltaTime_ = std::min(unscaledDt, Time::kMaxFrame) * t.timeScale;
    t.unscaledTime_ += unscaledDt;

    // 1. Input.
    input_.BeginFrame();
    if (inputFeed_) inputFeed_(t.frameCount_, input_);
    for (const auto& s : subsystems_) s->BeginFrame();
    // 2. Before the first frame.
    scene_->RunStarts();
    // 3. Physics steps. A whisker of tolerance keeps a frame of exactly one step from being lost to
    //    rounding in the accumulator.
    t.accumulator_ += t.deltaTime_;
    while (t.accumulator_ + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
        t.accumulator_ -= t.fixedDeltaTime;
        t.fixedTime_ += t.fixedDeltaTime;
        t.inFixedStep_ = true;
        scene_->RunFixedUpdate();
        for (const auto& s : subsystems_) s->FixedStep(t.fixedDeltaTime);
        t.inFixedStep_ = false;
        scene_->RunStarts();  // behaviours spawned by contacts start before the next step
    }
    if (t.accumulator_ < 0.0) t.accumulator_ = 0.0;
    // 4. Every frame, then routines. Game time advances first so waits compare against this frame.
    t.time_ += t.deltaTime_;
    scene_->RunUpdate();
    scene_->routines().ResumeDue();
    // 5. Skeletons, then late frame.
    for (const auto& s : subsystems_) s->Animate(t.deltaTime_);
    scene_->RunLateUpdate();
    // 6. Render.
    for (const auto& s : subsystems_) s->Render();
    // 7. End of frame.
    scene_->ProcessDestroys();
    if (pendingScene_) {
        std::string name = std::exchange(pendingScene_, std::nullopt).value();
        std::string error;
        if (!LoadSceneNow(name, &error)) log_.Write("LoadScene: " + error);
    }
    for (const auto& s : subsystems_) s->EndFrame();
    if (prefs_->dirty()) prefs_->Save();
    ++t.frameCount_;
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (const auto& s : subsystems_) s->OnShutdown();
    prefs_->Save();
}

}  // namespace ms
