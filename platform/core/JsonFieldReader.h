#pragma once
// Reads JSON into anything that lists its fields with Fields(FieldVisitor&): components in scene data, save
// records, body-part data. A field missing from the data keeps its value; a field of the wrong kind keeps
// its value and is reported as "SOURCE: PATH: PROBLEM", PATH naming it inside the data
// ("Marine#Move.speed", "parts[2].colour"). No JSON library in this header.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"

namespace ms {

class AssetCache;
class JsonDocument;
class JsonNode;

/// What a JsonFieldReader does with what it cannot settle itself.
struct JsonReadHooks {
    /// Takes each problem line ("SOURCE: PATH: PROBLEM"); without one, lines are kept in problems().
    std::function<void(const std::string& line)> report;
    /// Takes each reference field (a path such as "Marine/Arm#Gun") to resolve once every object exists;
    /// `where` is the field's path for messages. Without one, references are reported.
    std::function<void(RefSlot slot, const std::string& path, const std::string& where)> reference;
    /// Loads the assets that Asset<T> fields name; without one, those fields keep only the path.
    AssetCache* assets = nullptr;
};

class JsonFieldReader final : public FieldVisitor {
public:
    using Hooks = JsonReadHooks;

    /// Reads from the document's top value. `where` is the path of that value in messages ("" for the
    /// file's top, "Marine#Move" for a component). The document must outlive the reader.
    explicit JsonFieldReader(const JsonDocument& document, Hooks hooks = {}, std::string where = {});
    /// Reads from one value of a document that core's own JSON code walks; `source` names the file.
    JsonFieldReader(const JsonNode& node, std::string source, std::string where, Hooks hooks);
    ~JsonFieldReader() override;

    /// The problem lines kept when no report hook was given.
    const std::vector<std::string>& problems() const { return problems_; }

    bool IsReading() const override { return true; }
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vec2& value) override;
    void Field(std::string_view name, Vec3& value) override;
    /// A colour is [r, g, b], [r, g, b, a] (0 to 1) or "#rrggbb" / "#rrggbbaa".
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, RefSlot slot) override;
    using FieldVisitor::Field;
    bool BeginList(std::string_view name, size_t& count) override;
    void EndList() override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;

protected:
    std::shared_ptr<void> ResolveAsset(const std::type_info& type, const std::string& path) override;

private:
    struct State;

    void Report(const std::string& where, const std::string& problem);
    void Wrong(std::string_view name, const std::string& problem);
    bool ReadNumber(std::string_view name, double& value);
    bool ReadFloats(std::string_view name, float* out, size_t count, size_t minCount = 0);

    std::unique_ptr<State> state_;
    Hooks hooks_;
    std::string source_;
    std::vector<std::string> problems_;
};

}  // namespace ms
