#pragma once
// Small file helpers shared by the preference store, save files and scene loading.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

/// True when `name` can only name an entry directly inside a folder: not empty, no '/' or '\\', no "..",
/// no NUL. Names that callers give for files in a folder of ours (scenes, templates, save files) are
/// checked with it, so no name reaches outside that folder.
bool IsPlainFileName(std::string_view name);
/// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
/// Writes a temporary file next to `path`, flushes it and renames it over `path`, so a crash leaves
/// either the old or the new content. Creates missing folders. Returns false with a reason on failure.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& content, std::string* error = nullptr);
/// Moves an unreadable file aside as NAME.corrupt (replacing an older one) so its bytes are kept.
bool KeepAside(const std::filesystem::path& path);

}  // namespace ms
