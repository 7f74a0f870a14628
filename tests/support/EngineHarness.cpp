/*
 * Runs a headless engine for a test in a temporary folder of its own. The constructor makes the
 * folder, then the engine, then the log capture, and installs modules last. Helpers build entities
 * or queue input; only Step moves time, so queued input waits until frames run. Problems in the
 * helpers are reported as GoogleTest failures.
 */
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>

#include "platform/core/Files.h"
#include "platform/input/InputScript.h"

namespace ms::test {

namespace {
// The process id and the counter keep harnesses apart, both within a process and between running
// ones. A folder left by an earlier process with the same id is removed first.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("mothership-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

EngineHarness::EngineHarness(EngineOptions options) : EngineHarness(std::move(options), nullptr) {}

EngineHarness::EngineHarness(EngineOptions options, const std::function<void(Engine&)>& modules)
    : options_(std::move(options)), dataDir_(MakeTempDir()) {
    if (options_.assetsDir.empty()) {
        options_.assetsDir = dataDir_ / "assets";
        std::filesystem::create_directories(options_.assetsDir);
    }
    EngineConfig config;
    config.assetsDir = options_.assetsDir;
    config.dataDir = dataDir_;
    config.seed = options_.seed;
    config.headless = true;
    config.device = options_.device;
    engine_ = std::make_unique<Engine>(config);
    capture_ = std::make_shared<CaptureSink>();
    // Attached before the modules install, so that what they log is captured too.
    engine_->log().AddSink(capture_);
    if (modules) modules(*engine_);
    if (options_.install) options_.install(*engine_);
}

EngineHarness::~EngineHarness() {
    // The engine goes first, while the data folder it was given still exists.
    engine_.reset();
    if (!options_.keepDataDir) {
        // With an error_code remove_all reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void EngineHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame(options_.dt);
}

void EngineHarness::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: a quotient of 5.9999 gives 6, where a plain cast
    // would give 5.
    int frames = static_cast<int>(seconds / options_.dt + 0.5f);
    Step(frames);
}

Entity& EngineHarness::Build(const std::string& json) {
    auto built = BuildAll(json);
    if (built.empty()) {
        // Records the failure without ending the test, so an entity must still be made for the
        // reference to return.
        ADD_FAILURE() << "nothing was built from " << json;
        return scene().CreateEntity("empty");
    }
    return *built.front();
}

std::vector<Entity*> EngineHarness::BuildAll(const std::string& json) {
    std::string error;
    auto built = BuildEntities(scene(), json, nullptr, &error);
    // EXPECT rather than ASSERT, which works only in functions returning void.
    EXPECT_TRUE(error.empty()) << error;
    return built;
}

void EngineHarness::LoadSceneJson(const std::string& json, const std::string& name) {
    auto file = dataDir_ / (name + ".json");
    // A failing ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(WriteFileAtomic(file, json));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneFile(file, &error)) << error;
}

void EngineHarness::PlayScript(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "script", &error);
    ASSERT_TRUE(script) << error;
    // Frame numbers of the script count from the next frame.
    script->ShiftFrames(engine_->time().frameCount());
    PlayInputScript(*engine_, std::move(*script));
}

void EngineHarness::PressKey(const std::string& key) {
    PlayScript("0 key down " + key + "\n1 key up " + key + "\n");
    Step(2);
}

void EngineHarness::Click(const std::string& path) {
    PlayScript("0 click " + path + "\n");
    Step(2);
}

Entity& EngineHarness::Find(const std::string& path) {
    Entity* e = scene().Find(path);
    if (!e) {
        ADD_FAILURE() << "no entity at " << path;
        return scene().CreateEntity("missing");
    }
    return *e;
}

std::string EngineHarness::PrefsFile() const { return ReadFile(dataDir_ / "prefs.json").value_or(""); }

}  // namespace ms::test
