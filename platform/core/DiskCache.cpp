/*
 * Keeps each entry in one file: the magic, the stamp's length and the stamp, then the payload's
 * length, its checksum and the payload. Store writes these fields and Load takes them off in the
 * same order, so a change of layout must be made in both. Load gives up at the first field that
 * does not fit, and its caller sees only a missing entry.
 */
#include "platform/core/DiskCache.h"

#include <cctype>
#include <cstring>
#include <system_error>

#include "platform/core/Files.h"

namespace ms {
namespace {

constexpr std::string_view kMagic = "MSCACHE1";

std::uint64_t Checksum(std::string_view bytes) {
    // FNV-1a over 8-byte words (and the last bytes one by one): a music file is megabytes long.
    std::uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    // A 20-byte input takes two rounds here and leaves four bytes for the loop below. The memcpy
    // allows data of any alignment.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h ^= word;
        h *= 1099511628211ull;
    }
    for (; i < bytes.size(); ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 1099511628211ull;
    }
    return h ^ bytes.size();
}

/// The running program's size and modification time: a rebuilt program never trusts an older one's data.
std::string ProgramIdentity() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "unknown";
    const auto size = std::filesystem::file_size(self, ec);
    if (ec) return "unknown";
    const auto time = std::filesystem::last_write_time(self, ec);
    if (ec) return "unknown";
    return std::to_string(size) + "-" + std::to_string(time.time_since_epoch().count());
}

void PutNumber(std::string& out, std::uint64_t v) {
    char raw[8];
    std::memcpy(raw, &v, sizeof raw);
    out.append(raw, sizeof raw);
}

// Takes the number off the front of `in`; when fewer than eight bytes are left it changes neither
// argument.
bool TakeNumber(std::string_view& in, std::uint64_t& v) {
    if (in.size() < sizeof v) return false;
    std::memcpy(&v, in.data(), sizeof v);
    in.remove_prefix(sizeof v);
    return true;
}

}  // namespace

// folder_ is declared before programIdentity_, so it is already set when tested here; a cache that
// is off skips the file lookups.
DiskCache::DiskCache(std::filesystem::path folder)
    : folder_(std::move(folder)), programIdentity_(folder_.empty() ? std::string() : ProgramIdentity()) {}

std::string DiskCache::Stamp(std::string_view key, std::string_view version) const {
    // The key is part of it, so that two keys sharing a file name never read each other's data.
    return std::string(version) + "|" + programIdentity_ + "|" + std::string(key);
}

std::filesystem::path DiskCache::PathOf(std::string_view key) const {
    // Keys are asset names ("art/match/sky-0"): one plain file each.
    std::string file(key);
    // "art/match/sky-0" becomes "art_match_sky-0.bin". "a/b" and "a_b" share a file: the stamp
    // makes the other key's entry a miss, and the next Store replaces it.
    for (char& c : file)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) c = '_';
    return folder_ / (file + ".bin");
}

std::optional<std::string> DiskCache::Load(std::string_view key, std::string_view version) const {
    if (!enabled()) return std::nullopt;
    std::optional<std::string> file = ReadFile(PathOf(key));
    if (!file) return std::nullopt;
    std::string_view in = *file;
    if (!in.starts_with(kMagic)) return std::nullopt;
    in.remove_prefix(kMagic.size());
    std::uint64_t stampSize = 0, size = 0, sum = 0;
    // The length comes from the file, so it is checked before remove_prefix, which must not go
    // past the end.
    if (!TakeNumber(in, stampSize) || stampSize > in.size()) return std::nullopt;
    if (in.substr(0, stampSize) != Stamp(key, version)) return std::nullopt;
    in.remove_prefix(stampSize);
    // Once both numbers are taken, `in` holds just the payload, so the size test rejects a file
    // cut short as well as one with extra bytes, before the checksum is worked out.
    if (!TakeNumber(in, size) || !TakeNumber(in, sum) || size != in.size() || Checksum(in) != sum) return std::nullopt;
    return std::string(in);
}

bool DiskCache::Store(std::string_view key, std::string_view version, std::string_view bytes) const {
    if (!enabled()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string stamp = Stamp(key, version);
    std::string out(kMagic);
    PutNumber(out, stamp.size());
    out += stamp;
    PutNumber(out, bytes.size());
    PutNumber(out, Checksum(bytes));
    out += bytes;
    return WriteFileAtomic(PathOf(key), out);
}

}  // namespace ms
