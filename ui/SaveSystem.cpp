#include "ui/SaveSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Files.h"

namespace ms {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Longer names fail on the file systems of phones (255 bytes) once "_12.txt" and ".tmp" are added.
constexpr size_t kMaxNameBytes = 200;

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
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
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

fs::path FileOf(const fs::path& folder, const std::string& name) {
    return folder / (name + "." + SaveSystem::SAVE_EXTENSION);
}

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
    if (ec) return out;
    const std::string suffix = std::string(".") + SaveSystem::SAVE_EXTENSION;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
        std::string file = entry.path().filename().string();
        if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
        // Full-resolution times: several saves a second must still be told apart.
        auto time = entry.last_write_time(entryError);
        if (entryError) continue;
        out.push_back({entry.path(), {file.substr(0, file.size() - suffix.size()), time}});
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Records as JSON. The writer keeps a pointer to the container being filled; a parent never grows while
// one of its children is being written, so the pointers stay valid.

class JsonWriter final : public FieldVisitor {
public:
    JsonWriter() { stack_.push_back(&root_); }
    bool IsReading() const override { return false; }

    void Field(std::string_view name, bool& v) override { Put(name, v); }
    void Field(std::string_view name, int& v) override { Put(name, v); }
    void Field(std::string_view name, float& v) override { Number(name, v); }
    void Field(std::string_view name, double& v) override { Number(name, v); }
    void Field(std::string_view name, std::string& v) override { Put(name, v); }
    void Field(std::string_view name, Vec2& v) override { Numbers(name, {v.x, v.y}); }
    void Field(std::string_view name, Vec3& v) override { Numbers(name, {v.x, v.y, v.z}); }
    void Field(std::string_view name, Color& v) override { Numbers(name, {v.r, v.g, v.b, v.a}); }
    // References point into a scene that a save outlives; they are not saved.
    void Field(std::string_view, RefSlot) override {}

    bool BeginList(std::string_view name, size_t&) override {
        stack_.push_back(&Put(name, json::array()));
        return true;
    }
    void EndList() override { stack_.pop_back(); }
    bool BeginObject(std::string_view name) override {
        stack_.push_back(&Put(name, json::object()));
        return true;
    }
    void EndObject() override { stack_.pop_back(); }

    const json& root() const { return root_; }
    const std::string& problem() const { return problem_; }

private:
    json& Put(std::string_view name, json value) {
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return top.back();
        }
        json& slot = top[std::string(name)];
        slot = std::move(value);
        return slot;
    }
    void Number(std::string_view name, double v) {
        if (!std::isfinite(v)) Fail(name);
        Put(name, v);
    }
    void Numbers(std::string_view name, std::initializer_list<float> values) {
        json list = json::array();
        for (float f : values) {
            if (!std::isfinite(f)) Fail(name);
            list.push_back(f);
        }
        Put(name, std::move(list));
    }
    void Fail(std::string_view name) {
        if (problem_.empty())
            problem_ = "the field \"" + std::string(name.empty() ? "(list element)" : name) + "\" is not a finite number";
    }

    json root_ = json::object();
    std::vector<json*> stack_;
    std::string problem_;
};

/// Reads a record strictly: the first field of the wrong kind makes the whole file unreadable, so a
/// half-filled record never reaches the game. Missing fields keep their defaults; unknown ones are ignored.
class JsonReader final : public FieldVisitor {
public:
    explicit JsonReader(const json& root) { stack_.push_back({&root, 0, ""}); }
    bool IsReading() const override { return true; }

    void Field(std::string_view name, bool& v) override {
        if (const json* n = Node(name)) {
            if (n->is_boolean()) v = n->get<bool>();
            else Wrong(name, "expected true or false");
        }
    }
    void Field(std::string_view name, int& v) override {
        const json* n = Node(name);
        if (!n) return;
        double d = n->is_number() ? n->get<double>() : NAN;
        if (n->is_number_integer()) {
            bool fits = n->is_number_unsigned() ? n->get<unsigned long long>() <= INT32_MAX
                                                : n->get<long long>() >= INT32_MIN && n->get<long long>() <= INT32_MAX;
            if (fits) v = static_cast<int>(n->get<long long>());
            else Wrong(name, "expected a whole number of 32 bits");
        } else if (n->is_number_float() && d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) {
            v = static_cast<int>(d);
        } else {
            Wrong(name, "expected a whole number of 32 bits");
        }
    }
    void Field(std::string_view name, float& v) override {
        double d = v;
        if (ReadNumber(name, d, FLT_MAX)) v = static_cast<float>(d);
    }
    void Field(std::string_view name, double& v) override { ReadNumber(name, v, DBL_MAX); }
    void Field(std::string_view name, std::string& v) override {
        if (const json* n = Node(name)) {
            if (n->is_string()) v = n->get<std::string>();
            else Wrong(name, "expected a text");
        }
    }
    void Field(std::string_view name, Vec2& v) override {
        float f[2] = {v.x, v.y};
        if (ReadFloats(name, f, 2, 2)) v = {f[0], f[1]};
    }
    void Field(std::string_view name, Vec3& v) override {
        float f[3] = {v.x, v.y, v.z};
        if (ReadFloats(name, f, 3, 3)) v = {f[0], f[1], f[2]};
    }
    void Field(std::string_view name, Color& v) override {
        float f[4] = {v.r, v.g, v.b, 1.0f};
        if (ReadFloats(name, f, 3, 4)) v = {f[0], f[1], f[2], f[3]};
    }
    void Field(std::string_view name, RefSlot) override { Node(name); }

    bool BeginList(std::string_view name, size_t& count) override {
        std::string where = Where(name);
        const json* n = Node(name);
        if (!n) return false;
        if (!n->is_array()) return Wrong(name, "expected a list"), false;
        count = n->size();
        stack_.push_back({n, 0, where});
        return true;
    }
    void EndList() override { stack_.pop_back(); }
    bool BeginObject(std::string_view name) override {
        std::string where = Where(name);
        const json* n = Node(name);
        if (!n) return false;
        if (!n->is_object()) return Wrong(name, "expected an object"), false;
        stack_.push_back({n, 0, where});
        return true;
    }
    void EndObject() override { stack_.pop_back(); }

    const std::string& problem() const { return problem_; }

private:
    struct Frame {
        const json* node;
        size_t index;
        std::string where;
    };

    /// "values[3]", "player.name": where the next field sits, for messages.
    std::string Where(std::string_view name) const {
        const Frame& top = stack_.back();
        if (top.node->is_array()) return top.where + "[" + std::to_string(top.index) + "]";
        return top.where.empty() ? std::string(name) : top.where + "." + std::string(name);
    }
    const json* Node(std::string_view name) {
        Frame& top = stack_.back();
        if (top.node->is_array()) return top.index < top.node->size() ? &(*top.node)[top.index++] : nullptr;
        auto it = top.node->find(name);
        return it == top.node->end() ? nullptr : &*it;
    }
    void Wrong(std::string_view name, const std::string& what) {
        if (!problem_.empty()) return;
        // Node() has already moved past a list element; step back to name it.
        Frame& top = stack_.back();
        if (top.node->is_array()) {
            --top.index;
            problem_ = Where(name) + ": " + what;
            ++top.index;
        } else {
            problem_ = Where(name) + ": " + what;
        }
    }
    bool ReadNumber(std::string_view name, double& v, double limit) {
        const json* n = Node(name);
        if (!n) return false;
        if (!n->is_number() || !std::isfinite(n->get<double>()) || std::fabs(n->get<double>()) > limit) {
            Wrong(name, "expected a number");
            return false;
        }
        v = n->get<double>();
        return true;
    }
    bool ReadFloats(std::string_view name, float* out, size_t minCount, size_t maxCount) {
        const json* n = Node(name);
        if (!n) return false;
        const std::string expected = "expected a list of " + std::to_string(maxCount) + " numbers";
        if (!n->is_array() || n->size() < minCount || n->size() > maxCount) return Wrong(name, expected), false;
        for (const json& e : *n)
            if (!e.is_number() || !std::isfinite(e.get<double>()) || std::fabs(e.get<double>()) > FLT_MAX)
                return Wrong(name, expected), false;
        for (size_t i = 0; i < n->size(); ++i) out[i] = (*n)[i].get<float>();
        return true;
    }

    std::vector<Frame> stack_;
    std::string problem_;
};

// The folder that Init last prepared: a run of several engines (tests) prepares each one's folder once.
fs::path preparedFolder;

}  // namespace

std::string SaveSystem::SAVE_FOLDER() {
    const fs::path& data = RunningEngine().config().dataDir;
    if (data.empty()) return {};
    return (data / "Saves").string() + "/";
}

bool SaveSystem::isInit() {
    std::string folder = SAVE_FOLDER();
    return !folder.empty() && preparedFolder == folder;
}

void SaveSystem::Init() {
    std::string folder = SAVE_FOLDER();
    if (folder.empty() || preparedFolder == folder) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw SaveFileError("cannot create the save folder " + folder + ": " + ec.message());
    preparedFolder = folder;
}

std::string SaveSystem::CheckName(const std::string& fileName) {
    if (fileName.empty()) return "the name is empty";
    if (fileName.size() > kMaxNameBytes) return "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    for (char c : fileName) {
        auto u = static_cast<unsigned char>(c);
        if (u == 0) return "it holds a NUL character";
        if (u < 0x20 || u == 0x7f) return "it holds a control character";
        if (c == '/' || c == '\\') return "it holds a path separator";
        if (c == ':') return "it holds a drive separator (:)";
    }
    if (fileName.find("..") != std::string::npos) return "it holds \"..\"";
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
    if (!overwrite)
        for (long long number = 2; Taken(FileOf(folder, name)); ++number) name = fileName + "_" + std::to_string(number);
    if (name.size() > kMaxNameBytes) {
        Report("refused to save " + Quoted(name) + ": the numbered name is too long; nothing was written");
        return std::nullopt;
    }
    std::string error;
    if (!WriteFileAtomic(FileOf(folder, name), saveString, &error)) throw SaveFileError("cannot save: " + error);
    return name;
}

std::optional<SaveSystem::Found> SaveSystem::Locate(const std::string& fileName) {
    const std::string folder = SAVE_FOLDER();
    if (folder.empty()) return std::nullopt;
    if (std::string why = CheckName(fileName); !why.empty()) {
        Report("refused to load " + Quoted(fileName) + ": " + why);
        return std::nullopt;
    }
    fs::path path = FileOf(folder, fileName);
    std::error_code ec;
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

std::optional<std::string> SaveSystem::ToJson(const std::function<void(FieldVisitor&)>& fields) {
    JsonWriter writer;
    fields(writer);
    if (!writer.problem().empty()) {
        Report("not saved: " + writer.problem());
        return std::nullopt;
    }
    try {
        return writer.root().dump();
    } catch (const json::exception&) {
        Report("not saved: a text field is not valid UTF-8");
        return std::nullopt;
    }
}

bool SaveSystem::FromJson(const Found& file, const std::function<void(FieldVisitor&)>& fields) {
    std::string problem;
    json root;
    try {
        root = json::parse(file.text);
    } catch (const json::exception& e) {
        problem = std::string("not valid JSON: ") + e.what();
    }
    if (problem.empty() && !root.is_object()) problem = "not a JSON object";
    if (problem.empty()) {
        JsonReader reader(root);
        fields(reader);
        problem = reader.problem();
    }
    if (problem.empty()) return true;
    fs::path aside = file.path;
    aside += ".corrupt";
    bool kept = KeepAside(file.path);
    Report("cannot load " + file.path.string() + " (" + problem + "); " +
           (kept ? "kept aside as " + aside.filename().string() : "it could not be kept aside"));
    return false;
}

}  // namespace ms
