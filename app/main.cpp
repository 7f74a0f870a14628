// mothership: the game in a window, or headless for tests and tools (see --help).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Modules.h"
#include "match/AutoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/SceneData.h"
#include "platform/input/InputScript.h"

namespace {

// Exit status of every failure reported through Fail, including a screenshot or dump that could
// not be written after the run.
constexpr int kBadUsage = 2;

// Returns the status so that a caller can leave main with it, or store it and carry on cleaning
// up.
int Fail(const std::string& message) {
    std::fprintf(stderr, "mothership: %s\n", message.c_str());
    return kBadUsage;
}

// The environment variable wins over the path compiled in, so a built program can be pointed at
// another assets folder.
std::filesystem::path AssetsDir() {
    if (const char* env = std::getenv("MOTHERSHIP_ASSETS")) return env;
    return MOTHERSHIP_ASSETS_DIR;
}

/// The per-user data folder: $XDG_DATA_HOME/mothership, else ~/.local/share/mothership.
std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be the relative
    // path "mothership".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mothership";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "mothership";
    return std::filesystem::current_path() / "mothership-data";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ms::ParseCommandLine(args, &error);
    if (!parsed) return Fail(error);
    const ms::CommandLine& cl = *parsed;
    if (cl.help) {
        std::fputs(ms::UsageText().c_str(), stdout);
        return 0;
    }

    // Read before the engine is built, so a bad script ends the program before any window or scene
    // exists.
    std::optional<ms::InputScript> script;
    if (!cl.input.empty()) {
        script = ms::InputScript::LoadFile(cl.input, &error);
        if (!script) return Fail(error);
    }

    ms::EngineConfig config;
    config.assetsDir = AssetsDir();
    config.dataDir = cl.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(cl.dataDir);
    config.seed = cl.seed;
    config.headless = cl.headless;
    config.device = cl.device;

    auto engine = std::make_unique<ms::Engine>(config);
    // The sinks go in before the modules, so that messages logged during installation reach them.
    engine->log().AddSink(std::make_shared<ms::StderrSink>());
    if (!cl.log.empty()) {
        auto file = std::make_shared<ms::FileSink>(cl.log);
        if (!file->ok()) return Fail("cannot write the log file " + cl.log);
        engine->log().AddSink(file);
    }
    // Has to come before the AutoPlayer lookup and the scene load, which need the subsystems and
    // component types registered here.
    ms::InstallModules(*engine);
    // The bot is the game's, not the engine's: it plays through the player's inputs from the first frame.
    if (cl.autoplay) engine->Get<ms::match::AutoPlayer>().SetActive(true);
    if (script) ms::PlayInputScript(*engine, std::move(*script));

    bool loaded = false;
    if (!cl.sceneFile.empty()) {
        loaded = engine->LoadSceneFile(cl.sceneFile, &error);
    } else if (!cl.scene.empty()) {
        loaded = engine->LoadSceneNow(cl.scene, &error);
    } else {
        // The start menu opens by default; builds without it open the first demo scene there is.
        std::string first;
        // The first name that exists wins: without StartMenu but with both others, SampleScene
        // opens.
        for (const char* name : {"StartMenu", "SampleScene", "Gallery"})
            if (engine->SceneExists(name)) {
                first = name;
                break;
            }
        if (first.empty()) return Fail("no scene to open in " + (config.assetsDir / "scenes").string());
        loaded = engine->LoadSceneNow(first, &error);
    }
    if (!loaded) return Fail(error);

    bool windowed = !cl.headless;
    if (windowed && engine->subsystems().empty()) {
        std::fprintf(stderr, "mothership: this build has no window yet; running headless\n");
        windowed = false;
    }
    ms::FrameRun run;
    // An explicit count holds in both modes, even 0. Without one, a window runs until a quit (-1)
    // and a headless run stops after 600 frames.
    run.frames = cl.frames >= 0 ? cl.frames : (windowed ? -1 : 600);
    run.dt = cl.dt;
    // Giving --dt fixes the frame time in a window too; headless runs never read the clock.
    run.measureTime = windowed && !cl.dtGiven;
    // Must be known before the run, because RunFrames readies the picture ahead of the frame that
    // is kept.
    run.screenshot = !cl.screenshot.empty();
    ms::RunFrames(*engine, run);

    int status = 0;
    if (!cl.screenshot.empty()) {
        bool written = false;
        // Subsystems are asked in turn until one reports that it wrote the picture.
        for (const auto& s : engine->subsystems())
            if (s->WriteScreenshot(cl.screenshot)) {
                written = true;
                break;
            }
        // Only records the failure, so the dump below is still written and the engine still shut
        // down.
        if (!written) status = Fail("--screenshot: this build has no renderer to take a picture with");
    }
    if (!cl.dump.empty()) {
        if (!ms::WriteFileAtomic(cl.dump, ms::DumpState(*engine) + "\n", &error)) status = Fail("--dump: " + error);
    }
    // Comes after the screenshot and the dump, as both read from the running engine.
    engine->Shutdown();
    engine.reset();
    return status;
}
