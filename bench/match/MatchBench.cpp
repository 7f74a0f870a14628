// One frame of the match with 200 and with 1000 live enemies from the match's template walking on
// platforms: skeletons, bodies, ground probes, meetings, and the spawner's off-screen arrows. Headless,
// nothing drawn (visibility is still computed). Frames of 1/60 s, so five physics steps per six frames.
// Also: the heap allocations of a steady frame of the real match with the bot playing (counted by the
// program's own operator new), and the start-up of a scene to the end of its first frame.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/Modules.h"
#include "bench/support/BenchEngine.h"
#include "bench/support/CountingAllocator.h"
#include "match/AutoPlayer.h"
#include "match/EnemyMove.h"
#include "match/Spawner.h"
#include "platform/audio/StockSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneData.h"

namespace ms::match {
namespace {

constexpr int kPerPlatform = 20;  // two units apart on a platform 40 wide: they meet often
constexpr int kPlatformColumns = 5;

std::string ArrowsJson() {
    std::string out;
    for (const char* a : {"LeftArrow", "LeftUpArrow", "LeftDownArrow", "RightDownArrow", "RightUpArrow", "RightArrow",
                          "UpArrow", "DownArrow"})
        out += std::string(out.empty() ? "" : ",") + R"({"name": ")" + a + R"(", "components": [{"type": "UiImage"}]})";
    return out;
}

/// The bench's entities as a scene file with the match's own layer table and settings (which layer pairs
/// never collide, continuous collision), so the physics does the work it does in the match.
std::string SceneJson(int enemies) {
    std::ifstream in(std::string(MOTHERSHIP_ASSETS_DIR) + "/scenes/SampleScene.json");
    nlohmann::json match = nlohmann::json::parse(in, nullptr, false);
    nlohmann::json doc = {{"layers", match.value("layers", nlohmann::json::object())},
                          {"settings", match.value("settings", nlohmann::json::object())}};
    doc["settings"].erase("sky");
    std::string json = R"([
      {"name": "Main Camera", "tag": "MainCamera", "position": [60, 10, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                       ArrowsJson() + R"(,
        {"name": "Interval", "components": [{"type": "Text"}]}]},
      {"name": "Left", "position": [0, 30, 0]}, {"name": "Right", "position": [200, 30, 0]},
      {"name": "Spawner", "components": [{"type": "Spawner", "enemyTemplate": "template:Enemy",
        "interpolationPeriod": 1e9, "timeCicleTime": 1e9, "left": "Left", "right": "Right",
        "mainCamera": "Main Camera", "text": "Canvas/Interval", "LeftArrow": "Canvas/LeftArrow",
        "LeftUpArrow": "Canvas/LeftUpArrow", "LeftDownArrow": "Canvas/LeftDownArrow",
        "RightDownArrow": "Canvas/RightDownArrow", "RightUpArrow": "Canvas/RightUpArrow",
        "RightArrow": "Canvas/RightArrow", "UpArrow": "Canvas/UpArrow", "DownArrow": "Canvas/DownArrow"}]})";
    const int platforms = (enemies + kPerPlatform - 1) / kPerPlatform;
    for (int p = 0; p < platforms; ++p) {
        const float x = 50.0f * static_cast<float>(p % kPlatformColumns),
                    y = 4.0f * static_cast<float>(p / kPlatformColumns);
        json += R"(, {"name": "Platform", "layer": "Ground", "position": [)" + std::to_string(x) + ", " +
                std::to_string(y - 0.5f) + R"(, 0], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]})";
    }
    doc["entities"] = nlohmann::json::parse(json + "]");
    return doc.dump();
}

/// Counts the walkers' turns at a platform's end (their log line), without keeping the lines.
class TurnCounter final : public LogSink {
public:
    void Write(std::string_view line) override { turns += line.starts_with("Skre") ? 1 : 0; }
    std::uint64_t turns = 0;
};

/// One timed frame, in a function of its own so that a profiler can count only these (callgrind's
/// --toggle-collect='*TimedFrame*'), not the set-up and the landing frames.
[[gnu::noinline]] void TimedFrame(Engine& engine) { engine.RunFrame(1.0f / 60.0f); }

void BM_MatchFrame(benchmark::State& bench) {
    const int count = static_cast<int>(bench.range(0));
    Engine engine(bench::HeadlessConfig(MOTHERSHIP_ASSETS_DIR));
    InstallModules(engine);
    std::string error;
    BuildScene(engine.scene(), SceneJson(count), "MatchBench", &error);
    Entity* enemyTemplate = engine.Template("Enemy");
    Spawner* spawner = engine.scene().Find("Spawner")->GetComponent<Spawner>();
    if (!error.empty() || !enemyTemplate || !spawner) {
        bench.SkipWithError(("cannot build the match: " + error).c_str());
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int p = i / kPerPlatform;
        const float x =
            50.0f * static_cast<float>(p % kPlatformColumns) - 19.0f + 2.0f * static_cast<float>(i % kPerPlatform);
        const float y = 4.0f * static_cast<float>(p / kPlatformColumns) + 0.05f;
        Entity& enemy = engine.scene().Instantiate(*enemyTemplate, {x, y, 0}, {0, i % 2 ? -180.0f : 0.0f, 0});
        enemy.GetComponent<EnemyMove>()->spawner = *spawner;
        spawner->enemyList.emplace_back(enemy);
    }
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60.0f);  // landed and walking

    auto turns = std::make_shared<TurnCounter>();
    engine.log().AddSink(turns);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : bench) TimedFrame(engine);
    bench.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(bench.iterations(), 1));
    bench.counters["us_per_walker"] = benchmark::Counter(static_cast<double>(bench.iterations() * count),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(bench.iterations(), 1));
    bench.counters["turns_per_walker_frame"] = static_cast<double>(turns->turns) / frames / count;
    engine.log().RemoveSink(turns.get());

    // Walkers that left the platform they were put on (fell to a lower row or off the world).
    int alive = 0, offRow = 0;
    for (std::size_t i = 0; i < spawner->enemyList.size(); ++i) {
        const Ref<Entity>& e = spawner->enemyList[i];
        if (!e) continue;
        ++alive;
        const int p = static_cast<int>(i) / kPerPlatform;
        const float row = 4.0f * static_cast<float>(p / kPlatformColumns);
        offRow += std::fabs(e->transform().position().y - row) > 1.0f ? 1 : 0;
    }
    bench.counters["enemies"] = alive;
    bench.counters["off_row_share"] = static_cast<double>(offRow) / count;
    if (alive != count) bench.SkipWithError("enemies were lost");
}
BENCHMARK(BM_MatchFrame)->Arg(200)->Arg(600)->Arg(1000)->Unit(benchmark::kMillisecond);
// The same frames in every run, whatever the machine's speed: for counting instructions under callgrind.
BENCHMARK(BM_MatchFrame)->Arg(200)->Arg(1000)->Iterations(60)->Unit(benchmark::kMillisecond);

EngineConfig MatchConfig() {
    EngineConfig config = bench::HeadlessConfig(MOTHERSHIP_ASSETS_DIR);
    config.seed = 777u;
    return config;  // no data folder: the preference store stays in memory
}

// The real match with the bot playing, after 20 s of play: allocations and time of one frame.
void BM_SteadyMatchWithBot(benchmark::State& bench) {
    Engine engine(MatchConfig());
    InstallModules(engine);
    engine.Get<AutoPlayer>().SetActive(true);
    std::string error;
    if (!engine.LoadSceneNow("SampleScene", &error)) {
        bench.SkipWithError(("cannot load the match: " + error).c_str());
        return;
    }
    for (int i = 0; i < 1200; ++i) engine.RunFrame(1.0f / 60.0f);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : bench) engine.RunFrame(1.0f / 60.0f);
    bench.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(bench.iterations(), 1));
}
BENCHMARK(BM_SteadyMatchWithBot)->Unit(benchmark::kMillisecond)->Iterations(600);

// A new engine with every module, the scene loaded and its first frame run, then shut down (timed too: a
// player waits for it when quitting). Less what is made once per process (the stock sounds, which an
// untimed first run makes). "cold": no data folder, so every piece of art is drawn; "warm": a data folder
// whose cache an untimed first run filled, as on every start after the first.
void BM_StartUpToFirstFrame(benchmark::State& bench, const char* scene) {
    const bool warm = bench.range(0) != 0;
    const auto data =
        std::filesystem::temp_directory_path() / ("mothership-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    auto run = [&] {
        EngineConfig config = MatchConfig();
        if (warm) config.dataDir = data;
        Engine engine(config);
        InstallModules(engine);
        std::string error;
        if (!engine.LoadSceneNow(scene, &error)) {
            bench.SkipWithError(("cannot load the scene: " + error).c_str());
            return false;
        }
        engine.RunFrame(1.0f / 60.0f);
        engine.Shutdown();
        return true;
    };
    // The music is made on a worker the untimed run starts: it must be done before timing begins, or on
    // one core the timed runs share it with that worker.
    if (run() && MakeStockSound("music/loop")->samples().size() > 0)
        for (auto _ : bench)
            if (!run()) break;
    std::filesystem::remove_all(data);
}
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, StartMenu, "StartMenu")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("warm")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, SampleScene, "SampleScene")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("warm")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace ms::match
