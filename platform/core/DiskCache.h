#pragma once
/// Generated data (art drawn in code, synthesised sounds) kept on disk between runs, so that a start-up
/// need not make it again. An entry counts only when its version, the running program's identity (a
/// rebuild changes it) and its checksum all match; a stale or corrupt entry reads as missing and is made
/// and stored again.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

class DiskCache {
public:
    /// An empty folder switches the cache off: nothing is read or written.
    explicit DiskCache(std::filesystem::path folder = {});

    bool enabled() const { return !folder_.empty(); }
    /// The bytes stored under `key` by this program for `version`; nothing when missing, stale or corrupt.
    std::optional<std::string> Load(std::string_view key, std::string_view version) const;
    /// Stores the bytes (atomically: a crash leaves the old entry or none); false when it cannot.
    bool Store(std::string_view key, std::string_view version, std::string_view bytes) const;

    /// The file an entry lives in.
    std::filesystem::path PathOf(std::string_view key) const;

private:
    std::string Stamp(std::string_view key, std::string_view version) const;

    std::filesystem::path folder_;
    std::string programIdentity_;
};

}  // namespace ms
