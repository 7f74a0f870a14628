#pragma once
/// The command line of the art generators: `[--out FOLDER] [--preview PREFIX]`, the same for the skeleton
/// and the body-part art.

#include <cstdio>
#include <string>

namespace ms::art {

struct ArtArguments {
    std::string out;      ///< where the art is written
    std::string preview;  ///< contact sheets' file prefix; "" draws none
};

/// Reads the options over `args`' defaults; false, with `usage` written to stderr, on anything else.
inline bool ParseArtArguments(int argc, char** argv, const char* usage, ArtArguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            args.out = argv[++i];
        else if (arg == "--preview" && i + 1 < argc)
            args.preview = argv[++i];
        else {
            std::fprintf(stderr, "%s\n", usage);
            return false;
        }
    }
    return true;
}

}  // namespace ms::art
