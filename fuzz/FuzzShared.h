#pragma once
// What the fuzz targets share: scratch files in the temporary folder (one set per process) and the one
// engine with the game's modules that the scene-level targets feed.

#include <filesystem>
#include <string>
#include <string_view>

namespace ms {
class Engine;
}

namespace ms::fuzz {

/// A file or folder of this process's own in the temporary folder.
std::filesystem::path Scratch(const std::string& name);
/// Writes an input plainly (no fsync: a busy disk would look like a hang of the loader); false when it cannot.
bool WriteScratch(const std::filesystem::path& file, std::string_view input);
/// The game's full module list, headless, with a private data folder; made on first use.
Engine& SharedEngine();

}  // namespace ms::fuzz
