/*
 * Gives a process its own scratch paths, writes inputs to them and keeps one engine for the
 * process's life. The engine's data folder follows the same path scheme as the input files.
 */
#include "fuzz/FuzzShared.h"

#include <unistd.h>

#include <fstream>
#include <memory>

#include "app/Modules.h"
#include "platform/core/Engine.h"

namespace ms::fuzz {

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("mothership-fuzz-" + std::to_string(::getpid()) + "-" + name);
}

bool WriteScratch(const std::filesystem::path& file, std::string_view input) {
    // Truncating matters when a path is reused: a shorter input must not keep the tail of a longer
    // one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
    return static_cast<bool>(out);
}

// Made once: each input replaces the scene.
Engine& SharedEngine() {
    static std::unique_ptr<Engine> engine = [] {
        EngineConfig config;
        config.assetsDir = MOTHERSHIP_ASSETS_DIR;
        config.dataDir = Scratch("data");
        config.headless = true;
        auto made = std::make_unique<Engine>(config);
        InstallModules(*made);
        return made;
    }();
    return *engine;
}

}  // namespace ms::fuzz
