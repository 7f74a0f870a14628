#pragma once
// The game's test engine: the engine harness with the game's full module list (the one the executable
// installs) and the source tree's assets folder.

#include <filesystem>

#include "tests/support/EngineHarness.h"

namespace ms::test {

/// `install` runs after the game's modules (test types, extra subsystems).
using HarnessOptions = EngineOptions;

/// The game's full module list at a given fixed frame time.
inline HarnessOptions AtFrameTime(float dt) {
    HarnessOptions o;
    o.dt = dt;
    return o;
}

class TestEngine : public EngineHarness {
public:
    explicit TestEngine(HarnessOptions options = {});
};

/// The assets folder of the source tree.
std::filesystem::path AssetsDir();

}  // namespace ms::test
