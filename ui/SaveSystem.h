#pragma once
// Save files: text files in the running engine's save folder (its data folder followed by "/Saves/"),
// numbered so that older saves stay unless overwriting is asked for, the most recently written one found
// by its file time, and whole records stored as one line of JSON through their Fields(FieldVisitor&).
// Names come from callers and never leave the folder: a name that could (a path separator, "..", a
// drive, a control character, empty) is refused with a log line and nothing is read or written. Writes
// are atomic. A file that cannot be read is an error thrown to the caller; one that cannot be parsed
// gives no record, a log line naming it, and is kept aside as NAME.txt.corrupt.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"

namespace ms {

/// A failure of the file system itself (no right to write, disk full): it reaches the caller.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One save file, for lists on screen.
struct SaveFileInfo {
    std::string name;  ///< without the folder and the ".txt"
    std::filesystem::file_time_type writeTime;
};

class SaveSystem {
public:
    static constexpr const char* SAVE_EXTENSION = "txt";

    /// The save folder of the running engine, ending in a slash; "" when it has no data folder.
    static std::string SAVE_FOLDER();
    /// True once Init has prepared the running engine's save folder.
    static bool IsInit();
    /// Creates the save folder if it does not exist, once per folder.
    static void Init();

    /// Writes `saveString` as `fileName`.txt, or with overwrite false as the first free name of
    /// fileName, fileName_2, fileName_3, ...; returns the name used, nothing when the name is refused.
    static std::optional<std::string> Save(const std::string& fileName, const std::string& saveString, bool overwrite);
    /// The file's whole text; nothing when it does not exist (or the name is refused).
    static std::optional<std::string> Load(const std::string& fileName);
    /// The text of the save file with the latest write time; on equal times the one listed first.
    static std::optional<std::string> LoadMostRecentFile();
    /// The save files, newest first (equal times in listing order, so the first is the most recent).
    static std::vector<SaveFileInfo> ListSaveFiles();

    template <class TSaveObject>
    static std::optional<std::string> SaveObject(const TSaveObject& saveObject) {
        return SaveObject("save", saveObject, false);
    }
    /// Saves the record's fields as one line of JSON; nothing is written when a number is not finite.
    template <class TSaveObject>
    static std::optional<std::string> SaveObject(const std::string& fileName, const TSaveObject& saveObject,
                                                 bool overwrite) {
        Init();
        // Writing visitors only read the fields; Fields is not const because readers share it.
        auto& record = const_cast<TSaveObject&>(saveObject);
        auto json = ToJson([&](FieldVisitor& v) { record.Fields(v); });
        if (!json) return std::nullopt;
        return Save(fileName, *json, overwrite);
    }
    /// A new record filled from the file; nothing when the file does not exist or cannot be parsed.
    template <class TSaveObject>
    static std::optional<TSaveObject> LoadObject(const std::string& fileName) {
        Init();
        return Parse<TSaveObject>(Locate(fileName));
    }
    template <class TSaveObject>
    static std::optional<TSaveObject> LoadMostRecentObject() {
        Init();
        return Parse<TSaveObject>(MostRecent());
    }

    /// "" when `fileName` may name a save file, otherwise why not.
    static std::string CheckName(const std::string& fileName);

private:
    struct Found {
        std::filesystem::path path;
        std::string text;
    };
    static std::optional<Found> Locate(const std::string& fileName);
    static std::optional<Found> MostRecent();
    static std::optional<std::string> ToJson(const std::function<void(FieldVisitor&)>& fields);
    /// Fills the record from the file's JSON; false (logged, file kept aside) when it cannot be parsed.
    static bool FromJson(const Found& file, const std::function<void(FieldVisitor&)>& fields);

    template <class TSaveObject>
    static std::optional<TSaveObject> Parse(const std::optional<Found>& file) {
        if (!file) return std::nullopt;
        TSaveObject record{};
        if (!FromJson(*file, [&](FieldVisitor& v) { record.Fields(v); })) return std::nullopt;
        return record;
    }
};

}  // namespace ms
