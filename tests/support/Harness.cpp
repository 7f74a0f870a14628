/*
 * Starts the engine harness with InstallModules as its modules, and puts the build's assets folder
 * in place of an empty `assetsDir`.
 */
#include "tests/support/Harness.h"

#include "app/Modules.h"

namespace ms::test {

std::filesystem::path AssetsDir() { return MOTHERSHIP_ASSETS_DIR; }

namespace {
HarnessOptions WithGameAssets(HarnessOptions options) {
    if (options.assetsDir.empty()) options.assetsDir = AssetsDir();
    return options;
}
}  // namespace

TestEngine::TestEngine(HarnessOptions options) : EngineHarness(WithGameAssets(std::move(options)), InstallModules) {}

}  // namespace ms::test
