#pragma once
// Integers by key, kept in `prefs.json` (one JSON object of integers) in the data folder. An absent key
// reads 0. Writes are atomic (a temporary file, then a rename); a corrupt file is logged, kept aside as
// `prefs.json.corrupt`, and the store starts empty.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

class Log;

class PreferenceStore {
public:
    /// An empty folder path keeps the store in memory only.
    PreferenceStore(std::filesystem::path folder, Log& log);

    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// A scratch session: until EndScratch, writes and deletes go to a layer of their own that reads see
    /// first and that is never saved; EndScratch drops it and the stored values read as before. For play
    /// that follows the game's rules without touching what the player keeps (a demo).
    void BeginScratch();
    void EndScratch();
    bool IsScratching() const { return scratching_; }

    bool dirty() const { return dirty_; }
    /// Writes the file if anything changed since the last write; returns false on failure, logging the
    /// reason when it differs from the last failure's.
    bool Save();
    /// Reads the file again, replacing what the store holds.
    void Load();

    const std::map<std::string, int, std::less<>>& values() const { return values_; }
    std::filesystem::path filePath() const {
        return folder_.empty() ? std::filesystem::path{} : folder_ / "prefs.json";
    }

private:
    std::filesystem::path folder_;
    Log& log_;
    std::map<std::string, int, std::less<>> values_;
    bool dirty_ = false;
    std::string lastSaveError_;  ///< why the last save failed; empty once one succeeds
    bool scratching_ = false;
    bool scratchCleared_ = false;  ///< DeleteAll while scratching: the stored values read as absent
    std::map<std::string, std::optional<int>, std::less<>> scratch_;  ///< nullopt: deleted
};

}  // namespace ms
