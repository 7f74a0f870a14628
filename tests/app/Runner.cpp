/*
 * Launches the game executable through the shell in a folder of its own, waits for it to end, then
 * loads its exit code, error text, dump and log into a GameRun. The lookup methods search that
 * loaded copy, while Prefs reads its file from the folder when called. Folders are noted as they
 * are made and deleted together when the test program exits.
 */
#include "tests/app/Runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ms::test {

namespace {
// Wraps a word in single quotes so the shell takes it literally. A quote inside closes the string,
// adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Run folders go when the test program ends; the tests read them until then.
struct RunFolders {
    std::vector<std::filesystem::path> made;
    ~RunFolders() {
        // With an error code, remove_all reports a failed removal instead of throwing, which a
        // destructor must not do.
        std::error_code ec;
        for (const auto& dir : made) std::filesystem::remove_all(dir, ec);
    }
};
RunFolders& Folders() {
    static RunFolders folders;
    return folders;
}
}  // namespace

// The pointer leads into dump and is valid only while this GameRun lives and its dump is
// unchanged. A run that left no readable dump gives null.
const nlohmann::json* GameRun::Entity(const std::string& path) const {
    if (!dump.contains("entities")) return nullptr;
    for (const auto& e : dump["entities"])
        if (e["path"] == path) return &e;
    return nullptr;
}

const nlohmann::json* GameRun::Component(const std::string& path, const std::string& type) const {
    const nlohmann::json* e = Entity(path);
    if (!e) return nullptr;
    for (const auto& c : (*e)["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

std::string GameRun::Prefs() const { return Slurp(dir / "data" / "prefs.json"); }

int GameRun::LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& line : logLines) n += line.find(text) != std::string::npos;
    return n;
}

void ExpectCleanRun(const GameRun& run) {
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const std::string& line : run.logLines) {
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
    }
}

GameRun RunGame(const std::vector<std::string>& args, const std::string& script, const std::string& prefs) {
    GameRun run;
    // Null outside a running test, so RunGame may only be called from within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of the same test apart (several checkouts test on one machine at once).
    run.dir = std::filesystem::temp_directory_path() / (std::string("mothership-e2e-") + std::to_string(::getpid()) +
                                                        "-" + info->test_suite_name() + "-" + info->name());
    // A second run in the same test gets the same folder and wipes the first one's files. The
    // earlier GameRun keeps its dump and log lines, but its Prefs would then read the new run's
    // file.
    std::filesystem::remove_all(run.dir);
    Folders().made.push_back(run.dir);
    std::filesystem::create_directories(run.dir / "data");
    if (!prefs.empty()) std::ofstream(run.dir / "data" / "prefs.json") << prefs;
    std::string cmd = Quote(MOTHERSHIP_EXE);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " --dump " + Quote((run.dir / "dump.json").string());
    cmd += " --log " + Quote((run.dir / "log.txt").string());
    cmd += " --data-dir " + Quote((run.dir / "data").string());
    if (!script.empty()) {
        std::ofstream(run.dir / "input.txt") << script;
        cmd += " --input " + Quote((run.dir / "input.txt").string());
    }
    cmd += " 2> " + Quote((run.dir / "stderr.txt").string()) + " > /dev/null";
    int status = std::system(cmd.c_str());
    // Stays -1 when the status does not show a normal exit.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.stderrText = Slurp(run.dir / "stderr.txt");
    std::string dumpText = Slurp(run.dir / "dump.json");
    // Passing false turns off exceptions: malformed text gives a discarded value, in which Entity
    // finds nothing.
    if (!dumpText.empty()) run.dump = nlohmann::json::parse(dumpText, nullptr, false);
    std::istringstream log(Slurp(run.dir / "log.txt"));
    for (std::string line; std::getline(log, line);) run.logLines.push_back(line);
    return run;
}

}  // namespace ms::test
