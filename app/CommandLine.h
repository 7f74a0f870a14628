#pragma once
// The executable's command line.

#include <optional>
#include <string>
#include <vector>

namespace ms {

struct CommandLine {
    std::string scene;      ///< --scene NAME
    std::string sceneFile;  ///< --scene-file PATH
    bool headless = false;
    long long frames = -1;    ///< --frames N; -1 runs until the window closes
    float dt = 1.0f / 60.0f;  ///< --dt SECONDS, the fixed frame time of headless runs
    bool dtGiven = false;
    unsigned seed = 12345u;
    std::string input;            ///< --input FILE
    std::string dump;             ///< --dump FILE
    std::string screenshot;       ///< --screenshot FILE
    std::string dataDir;          ///< --data-dir DIR
    std::string log;              ///< --log FILE
    bool autoplay = false;        ///< --autoplay
    std::string device = "auto";  ///< --device auto|gl|gles|sdl
    bool help = false;
};

/// Parses arguments (without the program name); nothing with a one-line reason in `error` when they
/// are not understood.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error);

/// The text of --help.
std::string UsageText();

}  // namespace ms
