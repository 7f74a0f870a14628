/*
 * Keeps integers by key in a sorted map in memory and mirrors them to a JSON file. The constructor
 * loads the file; later changes alter the map and set dirty_, and Save writes the whole map when
 * that flag is set. During a scratch session, reads look in the scratch layer before the stored
 * values, and writes and deletes touch that layer alone, so they do not set dirty_.
 */
#include "platform/core/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace ms {

PreferenceStore::PreferenceStore(std::filesystem::path folder, Log& log) : folder_(std::move(folder)), log_(log) {
    Load();
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    // The scratch layer answers first: an entry holding nullopt is a deleted key and gives the
    // fallback, even if a value is stored. With "coins" stored as 5 and deleted in the session,
    // GetInt("coins", 1) gives 1.
    if (scratching_) {
        auto s = scratch_.find(key);
        if (s != scratch_.end()) return s->second.value_or(fallback);
        if (scratchCleared_) return fallback;
    }
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (scratching_) {
        scratch_[std::string(key)] = value;
        return;
    }
    auto it = values_.find(key);
    // Storing the value already held leaves dirty_ alone, so it causes no file write.
    if (it != values_.end() && it->second == value) return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (scratching_) {
        auto s = scratch_.find(key);
        if (s != scratch_.end()) return s->second.has_value();
        if (scratchCleared_) return false;
    }
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (scratching_) {
        // A deletion is recorded rather than erased, since without a scratch entry the stored
        // value would show through.
        scratch_[std::string(key)] = std::nullopt;
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (scratching_) {
        scratch_.clear();
        scratchCleared_ = true;
        return;
    }
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void PreferenceStore::BeginScratch() {
    EndScratch();
    scratching_ = true;
}

void PreferenceStore::EndScratch() {
    scratching_ = false;
    scratchCleared_ = false;
    scratch_.clear();
}

void PreferenceStore::Load() {
    values_.clear();
    dirty_ = false;
    if (folder_.empty()) return;
    const auto path = filePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;

    auto corrupt = [&](const std::string& why) {
        // Entries read before the bad one are dropped too, so a file loads whole or not at all.
        values_.clear();
        bool kept = KeepAside(path);
        log_.Write("Preference store " + path.string() + " is unreadable (" + why + "); " +
                   (kept ? "kept aside as prefs.json.corrupt" : "could not keep it aside") +
                   "; starting from an empty store");
    };
    auto text = ReadFile(path);
    if (!text) return corrupt("cannot read the file");
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return corrupt("not valid JSON");
    if (!doc.is_object()) return corrupt("not a JSON object");
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) return corrupt("\"" + key + "\" is not an integer");
        // Read as 64 bits first, so that 2147483648 is rejected below instead of wrapping to a
        // negative int.
        auto v = value.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return corrupt("\"" + key + "\" does not fit a 32-bit integer");
        values_[key] = static_cast<int>(v);
    }
}

bool PreferenceStore::Save() {
    if (!dirty_ || folder_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    std::string error;
    if (!WriteFileAtomic(filePath(), doc.dump(2) + "\n", &error)) {
        // The store tries again every frame while it is dirty; the log hears of a problem once, and again
        // only when it changes.
        if (error != lastSaveError_) log_.Write("Preference store not saved: " + error);
        lastSaveError_ = error;
        // dirty_ stays set, so the next call tries again.
        return false;
    }
    if (!lastSaveError_.empty()) log_.Write("Preference store saved again to " + filePath().string());
    lastSaveError_.clear();
    dirty_ = false;
    return true;
}

}  // namespace ms
