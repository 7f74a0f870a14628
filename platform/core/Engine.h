#pragma once
// The engine: time, random numbers, the log, the preference store, input, the type registry, assets,
// the scene and its registry, and the subsystems of the modules. RunFrame drives one frame in the order
// the behaviours rely on (see DESIGN.md, "Frame order").

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/AssetCache.h"
#include "platform/core/DiskCache.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace ms {

struct EngineConfig {
    std::filesystem::path assetsDir;  ///< scenes/, templates/, skeletons/ ...
    std::filesystem::path dataDir;    ///< prefs.json and Saves/; empty keeps the store in memory
    uint32_t seed = 12345u;
    bool headless = true;
    int width = 1280;
    int height = 720;
    std::string device = "auto";  ///< the drawing device: "auto", "gl", "gles" or "sdl" (SDL's 2D renderer)
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that the game's static classes (save files, web requests) work through: the most
    /// recently constructed engine that still exists, or nullptr when there is none.
    static Engine* FindRunning();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    PreferenceStore& prefs() { return *prefs_; }
    /// Generated art and sounds kept between runs, in the data folder's "cache" (off without one).
    const DiskCache& diskCache() const { return diskCache_; }
    Input& input() { return input_; }
    TypeRegistry& types() { return types_; }
    AssetCache& assets() { return assets_; }
    Scene& scene() { return *scene_; }
    /// Entities loaded from assets/templates/ live here, never active; copy them with Instantiate.
    Scene& templates() { return *templates_; }

    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *owned;
        subsystems_.push_back(std::move(owned));
        return ref;
    }
    // Finding a subsystem, one rule for every lookup: Get<T>() is how components, behaviours and other
    // subsystems reach a subsystem they need, and a missing one is never skipped silently. It means that
    // its module was not installed when the engine was assembled: Get throws MissingReference naming the
    // subsystem, which the dispatcher reports in the calling component's name (that callback stops, the
    // frame goes on); outside a callback (installing a module, tools, tests) it reaches the caller.
    // Components that register with their subsystem do it through SubsystemLink, which uses Get.

    /// The subsystem of that type; throws MissingReference when its module is not installed.
    template <class T>
    T& Get() const {
        T* t = Find<T>();
        if (!t) MissingSubsystem(ShortTypeName(typeid(T)));
        return *t;
    }
    /// Only asks whether an optional module is installed (nullptr when not). Code that needs the
    /// subsystem uses Get, never a null from Find to skip its work.
    template <class T>
    T* Find() const {
        for (const auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// A scene that can be loaded by name from code (tests, generated demo scenes).
    void RegisterScene(const std::string& name, std::function<void(Scene&)> build);
    /// Asks for a scene to replace the current one at the end of this frame.
    void LoadScene(const std::string& name) { pendingScene_ = name; }
    /// Replaces the scene now (between frames): by registered name, else assets/scenes/NAME.json.
    /// Returns false with a one-line reason when the scene cannot be found or read.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    bool LoadSceneFile(const std::filesystem::path& file, std::string* error = nullptr);
    bool SceneExists(const std::string& name) const;

    /// A template from assets/templates/NAME.json, loaded once; nullptr (logged) when it cannot be read.
    Entity* Template(const std::string& name);

    /// Called each frame with the frame number, right after the input state is cleared and before the
    /// platform's own sources (an input script in headless runs and tests); replaces any earlier feed.
    using InputFeed = std::function<void(long long frame, Input& input)>;
    void SetInputFeed(InputFeed feed) { inputFeed_ = std::move(feed); }

    /// Runs one frame of `unscaledDt` seconds.
    void RunFrame(float unscaledDt);
    /// Writes the preference store and tells every subsystem; call once before exit.
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    const std::vector<std::unique_ptr<Subsystem>>& subsystems() const { return subsystems_; }

private:
    [[noreturn]] static void MissingSubsystem(const std::string& type);
    bool ReplaceScene(const std::string& name, const std::function<bool(Scene&, std::string*)>& build,
                      std::string* error);

    EngineConfig config_;
    DiskCache diskCache_;

    Time time_;
    Random random_;
    Log log_;
    std::unique_ptr<PreferenceStore> prefs_;
    Input input_;
    TypeRegistry types_;
    AssetCache assets_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> templates_;
    std::map<std::string, std::function<void(Scene&)>> builders_;
    std::map<std::string, Entity*> loadedTemplates_;
    /// The templates being built right now, outermost first: one that asks for itself is a cycle.
    std::vector<std::string> templatesLoading_;
    std::optional<std::string> pendingScene_;
    InputFeed inputFeed_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace ms
