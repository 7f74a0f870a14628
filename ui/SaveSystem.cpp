/*
 * Stores text and JSON records as files in one folder and reads them back by name or by latest
 * write time. Saving a record runs ToJson and then Save, which checks the name, settles the final
 * one and writes. Loading a record runs Locate or MostRecent to find and read the file, then
 * FromJson to fill a new record. The calls that save, load or list run Init first, and it
 * remembers the prepared folder in a variable they share. A refusal returns nothing and is logged,
 * while a failed read or write throws SaveFileError.
 */
#include "ui/SaveSystem.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/JsonDocument.h"
#include "platform/core/JsonFieldReader.h"
#include "platform/core/JsonFieldWriter.h"

namespace ms {

namespace fs = std::filesystem;

namespace {

// Longer names fail on the file systems of phones (255 bytes) once "_12.txt" and ".tmp" are added.
constexpr size_t kMaxNameBytes = 200;

// Looked up on each call, since the static functions hold no engine. Having none is a mistake in
// the calling code, hence logic_error and not SaveFileError.
Engine& RunningEngine() {
    Engine* engine = Engine::FindRunning();
    if (!engine) throw std::logic_error("SaveSystem is used while no engine is running");
    return *engine;
}

void Report(const std::string& line) { RunningEngine().log().Write("SaveSystem: " + line); }

/// The name for a log line: control characters would garble it.
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name.substr(0, kMaxNameBytes)) {
        // Where char is signed, a UTF-8 byte such as 0xc3 is negative and would pass for a control
        // character below 0x20; as unsigned it is 195 and is kept.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            // A line feed, 0x0a, becomes \x0a: the high four bits give the first digit and the low
            // four the second.
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    if (name.size() > kMaxNameBytes) out += "...";
    return out + "\"";
}

// The extension is added to the name as text, so a name with a dot keeps all of it: "v1.2" gives
// v1.2.txt.
fs::path FileOf(const fs::path& folder, const std::string& name) {
    return folder / (name + "." + SaveSystem::SAVE_EXTENSION);
}

// The status is taken without following links, so a link whose target is gone still counts as
// taken.
bool Taken(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string ReadWhole(const fs::path& path) {
    auto text = ReadFile(path);
    if (!text) throw SaveFileError("cannot read the save file " + path.string());
    return *text;
}

struct Listed {
    fs::path path;
    SaveFileInfo info;
};

/// The save files in the order the file system lists them. Links are left out: reading through one
/// would read outside the folder.
std::vector<Listed> ListFolder(const fs::path& folder) {
    std::vector<Listed> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that cannot be opened, such as one that does not exist, counts as empty.
    if (ec) return out;
    const std::string suffix = std::string(".") + SaveSystem::SAVE_EXTENSION;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        std::error_code entryError;
        // is_regular_file follows a link to its target, so links need a test of their own.
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
        std::string file = entry.path().filename().string();
        // A file called just ".txt" would have an empty name. "save.txt.corrupt" does not end in
        // the suffix, so files kept aside are passed over.
        if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
        // Full-resolution times: several saves a second must still be told apart.
        auto time = entry.last_write_time(entryError);
        if (entryError) continue;
        out.push_back({entry.path(), {file.substr(0, file.size() - suffix.size()), time}});
    }
    return out;
}

/// Finds the first number that JSON cannot hold: the writer would put a null there, which the reader then
/// refuses, so the save could never be loaded again.
class NonFiniteFinder final : public FieldVisitor {
public:
    bool IsReading() const override { return false; }
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view name, float& v) override { Check(name, {v}); }
    void Field(std::string_view name, double& v) override { Check(name, {v}); }
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view name, Vec2& v) override { Check(name, {v.x, v.y}); }
    void Field(std::string_view name, Vec3& v) override { Check(name, {v.x, v.y, v.z}); }
    void Field(std::string_view name, Color& v) override { Check(name, {v.r, v.g, v.b, v.a}); }
    void Field(std::string_view, RefSlot) override {}
    bool BeginList(std::string_view, size_t&) override { return true; }
    void EndList() override {}
    bool BeginObject(std::string_view) override { return true; }
    void EndObject() override {}

    // Empty while the numbers visited are finite; later finds do not replace the first.
    std::string found;

private:
    void Check(std::string_view name, std::initializer_list<double> values) {
        for (double v : values)
            if (!std::isfinite(v) && found.empty())
                found = name.empty() ? std::string("an element of a list") : "the field \"" + std::string(name) + "\"";
    }
};

// The folder that Init last prepared: a run of several engines (tests) prepares each one's folder once.
fs::path preparedFolder;

}  // namespace

std::string SaveSystem::SAVE_FOLDER() {
    const fs::path& data = RunningEngine().config().dataDir;
    if (data.empty()) return {};
    return (data / "Saves").string() + "/";
}

bool SaveSystem::IsInit() {
    std::string folder = SAVE_FOLDER();
    // With a second engine on another data folder this is false until Init has run for that
    // folder.
    return !folder.empty() && preparedFolder == folder;
}

void SaveSystem::Init() {
    std::string folder = SAVE_FOLDER();
    if (folder.empty() || preparedFolder == folder) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw SaveFileError("cannot create the save folder " + folder + ": " + ec.message());
    // Set after the folder exists, so a failed creation is tried again on the next call.
    preparedFolder = folder;
}

std::string SaveSystem::CheckName(const std::string& fileName) {
    if (fileName.empty()) return "the name is empty";
    if (!IsPlainFileName(fileName)) return "it is a path (a separator, \"..\" or a NUL), not a name in the folder";
    if (fileName.size() > kMaxNameBytes) return "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    for (char c : fileName) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "it holds a control character";
        // A drive ("C:x") on the systems that have them; elsewhere a name no other system could copy.
        if (c == ':') return "it holds a drive separator (:)";
    }
    return {};
}

std::optional<std::string> SaveSystem::Save(const std::string& fileName, const std::string& saveString,
                                            bool overwrite) {
    Init();
    const std::string folder = SAVE_FOLDER();
    if (folder.empty()) {
        Report("the engine has no data folder; " + Quoted(fileName) + " is not saved");
        return std::nullopt;
    }
    if (std::string why = CheckName(fileName); !why.empty()) {
        Report("refused to save " + Quoted(fileName) + ": " + why + "; nothing was written");
        return std::nullopt;
    }
    std::string name = fileName;
    // With save.txt and save_2.txt present, "save" becomes "save_3"; if save_2.txt has been
    // deleted, its number is used again.
    if (!overwrite)
        for (long long number = 2; Taken(FileOf(folder, name)); ++number)
            name = fileName + "_" + std::to_string(number);
    // The number can push an accepted name over the limit: 199 bytes plus "_2" makes 201.
    if (name.size() > kMaxNameBytes) {
        Report("refused to save " + Quoted(name) + ": the numbered name is too long; nothing was written");
        return std::nullopt;
    }
    std::string error;
    if (!WriteFileAtomic(FileOf(folder, name), saveString, &error)) throw SaveFileError("cannot save: " + error);
    return name;
}

// A file that does not exist gives nothing and no log line; a refused name, or an entry that is
// not a plain file, is logged. A plain file that fails to read throws.
std::optional<SaveSystem::Found> SaveSystem::Locate(const std::string& fileName) {
    const std::string folder = SAVE_FOLDER();
    if (folder.empty()) return std::nullopt;
    if (std::string why = CheckName(fileName); !why.empty()) {
        Report("refused to load " + Quoted(fileName) + ": " + why);
        return std::nullopt;
    }
    fs::path path = FileOf(folder, fileName);
    std::error_code ec;
    // Links are not followed here, so a link does not count as a regular file and is turned away
    // below.
    auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        Report("not loading " + Quoted(fileName) + ": " + path.string() + " is not a plain file");
        return std::nullopt;
    }
    return Found{path, ReadWhole(path)};
}

std::optional<std::string> SaveSystem::Load(const std::string& fileName) {
    Init();
    auto found = Locate(fileName);
    if (!found) return std::nullopt;
    return std::move(found->text);
}

std::optional<SaveSystem::Found> SaveSystem::MostRecent() {
    const std::string folder = SAVE_FOLDER();
    if (folder.empty()) return std::nullopt;
    std::vector<Listed> files = ListFolder(folder);
    if (files.empty()) return std::nullopt;
    const Listed* best = &files.front();
    // The strict comparison keeps the first listed of equal times. That matches the stable sort in
    // ListSaveFiles, so the first entry there is the file read here.
    for (const Listed& f : files)
        if (f.info.writeTime > best->info.writeTime) best = &f;
    return Found{best->path, ReadWhole(best->path)};
}

std::optional<std::string> SaveSystem::LoadMostRecentFile() {
    Init();
    auto found = MostRecent();
    if (!found) return std::nullopt;
    return std::move(found->text);
}

std::vector<SaveFileInfo> SaveSystem::ListSaveFiles() {
    Init();
    const std::string folder = SAVE_FOLDER();
    std::vector<SaveFileInfo> out;
    if (folder.empty()) return out;
    for (Listed& f : ListFolder(folder)) out.push_back(std::move(f.info));
    std::stable_sort(out.begin(), out.end(),
                     [](const SaveFileInfo& a, const SaveFileInfo& b) { return a.writeTime > b.writeTime; });
    return out;
}

// Runs `fields` twice, first with the finder and then with the writer, so the callback must visit
// the same fields both times. Nothing is on disk yet, so a refusal here leaves older saves
// untouched.
std::optional<std::string> SaveSystem::ToJson(const std::function<void(FieldVisitor&)>& fields) {
    NonFiniteFinder finder;
    fields(finder);
    if (!finder.found.empty()) {
        Report("not saved: " + finder.found + " is not a finite number");
        return std::nullopt;
    }
    JsonFieldWriter writer;
    fields(writer);
    try {
        return writer.Text();
    } catch (const std::exception&) {
        // The JSON library refuses to write text that is not UTF-8.
        Report("not saved: a text field is not valid UTF-8");
        return std::nullopt;
    }
}

bool SaveSystem::FromJson(const Found& file, const std::function<void(FieldVisitor&)>& fields) {
    // Any problem makes the whole file unreadable, so a half-filled record never reaches the game.
    std::string problem;
    // The checks run in order: the syntax, then a top-level object, then the fields. Of several
    // field problems the first is logged.
    auto doc = JsonDocument::Parse(file.text, file.path.string(), &problem);
    if (doc && !doc->IsObject()) problem = file.path.string() + ": not a JSON object";
    if (doc && problem.empty()) {
        // Some fields may be filled before a problem shows; Parse drops the record when this
        // function returns false.
        JsonFieldReader reader(*doc);
        fields(reader);
        if (!reader.problems().empty()) problem = reader.problems().front();
    }
    if (problem.empty()) return true;
    fs::path aside = file.path;
    // Appends without a separator, so save.txt gives save.txt.corrupt; this path only supplies the
    // name for the log line.
    aside += ".corrupt";
    bool kept = KeepAside(file.path);
    Report("cannot load " + problem + "; " +
           (kept ? "kept aside as " + aside.filename().string() : "it could not be kept aside"));
    return false;
}

}  // namespace ms
