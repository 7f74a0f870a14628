// Matches back to back: the bot plays the executable headless (--autoplay) through several matches, each
// ended by a lost ship or the marine's death and restarted from its result panel. No fault may show in
// the log, and every new match must start with as many entities as the one before: nothing of an old
// match (bullets, walkers, explosions, pickups) may outlive it.

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/Runner.h"

namespace ms::test {
namespace {

/// N of a whole line "Scene SampleScene loaded: N entities", else -1. (No std::regex: g++ 12 warns inside
/// its own <regex> at -O2.)
int LoadedEntities(std::string_view line) {
    constexpr std::string_view prefix = "Scene SampleScene loaded: ", suffix = " entities";
    if (line.size() <= prefix.size() + suffix.size() || !line.starts_with(prefix) || !line.ends_with(suffix)) return -1;
    std::string_view digits = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    for (char c : digits)
        if (c < '0' || c > '9') return -1;
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc{} && end == digits.data() + digits.size() ? n : -1;
}

TEST(Soak, TheBotPlaysMatchAfterMatchWithoutFaultsOrLeftovers) {
    // 20 frames a second (physics still steps every 0.02 s): 800 s of play. A match lasts two to three
    // minutes once the waves reach their fastest, plus the intro, the ship's end and the panel's wait.
    GameRun run = RunGame(
        {"--headless", "--autoplay", "--scene", "SampleScene", "--frames", "16000", "--dt", "0.05", "--seed", "20240"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    std::vector<int> counts;
    for (const std::string& line : run.logLines) {
        if (int n = LoadedEntities(line); n >= 0) counts.push_back(n);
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
