#pragma once
// Runs the mothership executable headless in a fresh folder and reads back what it wrote.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ms::test {

struct GameRun {
    int exitCode = -1;
    std::string stderrText;
    std::filesystem::path dir;  ///< holds data/, dump.json, log.txt, input.txt
    nlohmann::json dump;
    std::vector<std::string> logLines;

    /// Log lines containing `text`.
    int LogCount(const std::string& text) const;

    /// The dumped entity at `path`, or null.
    const nlohmann::json* Entity(const std::string& path) const;
    /// The fields of the first component of `type` on the entity at `path`, or null.
    const nlohmann::json* Component(const std::string& path, const std::string& type) const;
    std::string Prefs() const;
};

/// Runs `mothership ARGS --dump dir/dump.json --log dir/log.txt --data-dir dir/data` (plus --input when
/// `script` is not empty) in a new folder named after the process and the test, removed at exit.
/// `prefs`, when given, is written as data/prefs.json before the run.
GameRun RunGame(const std::vector<std::string>& args, const std::string& script = "", const std::string& prefs = "");

/// Fails the test unless the run exited with 0 and wrote no line with "rror" (Error, error) or "Missing".
void ExpectCleanRun(const GameRun& run);

#ifdef MOTHERSHIP_TEST_DATA
/// A file of the test program's own data folder (MOTHERSHIP_TEST_DATA, set in its CMakeLists.txt).
inline std::string TestData(const std::string& name) { return std::string(MOTHERSHIP_TEST_DATA) + "/" + name; }
/// The whole text of that file, such as an input script ("" when it cannot be read).
inline std::string TestDataText(const std::string& name) {
    std::ifstream in(TestData(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
#endif

}  // namespace ms::test
