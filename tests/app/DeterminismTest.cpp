// Replays: the same scene, seed, input and frame time give the same dump and the same log, byte for byte,
// in one process run after run and in a process of its own.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Modules.h"
#include "match/AutoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/SceneData.h"
#include "tests/app/Runner.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

constexpr int kFrames = 2400;  // the intro, then the bot plays well into the match
constexpr uint32_t kSeed = 777u;

struct Replay {
    std::string dump;
    std::string log;
};

/// What the executable does for `--headless --autoplay --scene SampleScene --frames N --seed S`, in this process.
Replay RunInProcess(const std::string& tag) {
    const auto data =
        std::filesystem::temp_directory_path() / ("mothership-replay-" + std::to_string(::getpid()) + "-" + tag);
    std::filesystem::remove_all(data);
    Replay out;
    {
        EngineConfig config;
        config.assetsDir = AssetsDir();
        config.dataDir = data;
        config.seed = kSeed;
        config.headless = true;
        Engine engine(config);
        auto capture = std::make_shared<CaptureSink>();
        engine.log().AddSink(capture);
        InstallModules(engine);
        engine.Get<match::AutoPlayer>().SetActive(true);
        std::string error;
        EXPECT_TRUE(engine.LoadSceneNow("SampleScene", &error)) << error;
        for (int f = 0; f < kFrames && !engine.quitRequested(); ++f) engine.RunFrame(1.0f / 60.0f);
        out.dump = DumpState(engine) + "\n";
        engine.Shutdown();
        for (const std::string& line : capture->lines) out.log += line + "\n";
    }
    // The music's worker may still be writing its cache entry here (quitting never waits for it), so a
    // folder that will not go at once is left behind rather than failing the replay.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return out;
}

TEST(Determinism, ASeededMatchDumpsAndLogsTheSameInThisProcessAndInAChild) {
    const Replay first = RunInProcess("first");
    const Replay second = RunInProcess("second");
    ASSERT_GT(first.dump.size(), 1000u);
    EXPECT_TRUE(first.dump == second.dump) << "two runs in one process dumped differently";
    EXPECT_TRUE(first.log == second.log) << "two runs in one process logged differently:\n"
                                         << first.log << "----\n"
                                         << second.log;

    GameRun child = RunGame({"--headless", "--autoplay", "--scene", "SampleScene", "--frames", std::to_string(kFrames),
                             "--seed", std::to_string(kSeed)});
    ASSERT_EQ(child.exitCode, 0) << child.stderrText;
    const std::string childDump = ReadFile(child.dir / "dump.json").value_or("");
    EXPECT_TRUE(first.dump == childDump) << "the child process dumped differently";
    const std::string childLog = ReadFile(child.dir / "log.txt").value_or("");
    EXPECT_TRUE(first.log == childLog) << "the child process logged differently:\n"
                                       << first.log << "----\n"
                                       << childLog;
}

}  // namespace
}  // namespace ms::test
