// Matches back to back: the bot plays the executable headless (--autoplay) through several matches, each
// ended by a lost ship or the marine's death and restarted from its result panel. No fault may show in
// the log, and every new match must start with as many entities as the one before: nothing of an old
// match (bullets, walkers, explosions, pickups) may outlive it.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/app/Runner.h"

namespace ms::test {
namespace {

TEST(Soak, TheBotPlaysMatchAfterMatchWithoutFaultsOrLeftovers) {
    // 20 frames a second (physics still steps every 0.02 s): 800 s of play. A match lasts two to three
    // minutes once the waves reach their fastest, plus the intro, the ship's end and the panel's wait.
    GameRun run = RunGame({"--headless", "--autoplay", "--scene", "SampleScene", "--frames", "16000", "--dt",
                           "0.05", "--seed", "20240"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const std::regex loaded(R"(^Scene SampleScene loaded: (\d+) entities$)");
    std::vector<int> counts;
    for (const std::string& line : run.logLines) {
        std::smatch m;
        if (std::regex_match(line, m, loaded)) counts.push_back(std::stoi(m[1]));
        for (const char* fault : {"Error in", "MissingReference", "cannot", "Input script"})
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
    }
    ASSERT_GE(counts.size(), 4u) << "at least three matches ended and were played again";
    // The first load has no music player from before; each later one has it, with the scene's own copy
    // that gives way to it.
    EXPECT_LE(counts[0], counts[1]);
    for (size_t i = 2; i < counts.size(); ++i) EXPECT_EQ(counts[i], counts[1]) << "load " << i + 1;
    EXPECT_GT(run.LogCount("Skrećem"), 0) << "walkers walked";
    EXPECT_EQ(run.dump["scene"], "SampleScene");
}

}  // namespace
}  // namespace ms::test
