#pragma once
// Writes what Fields(FieldVisitor&) lists as one JSON object: save records, the state dump, copies of
// entities. Numbers that are not finite are written as null (JSON has no NaN). No JSON library here.
//
//     JsonFieldWriter writer;
//     record.Fields(writer);
//     WriteFileAtomic(folder / "save.txt", writer.Text(2));

#include <functional>
#include <memory>
#include <string>

#include "platform/core/FieldVisitor.h"

namespace ms {

class JsonFieldWriter final : public FieldVisitor {
public:
    /// Turns a reference field's target into its path text (see ReferencePath.h); "" writes null.
    using RefPath = std::function<std::string(const Object& target)>;

    /// Without `refPath`, every reference field is written as null.
    explicit JsonFieldWriter(RefPath refPath = {});
    ~JsonFieldWriter() override;

    /// The fields written so far as JSON text: one line when `indent` is negative, else pretty-printed with
    /// `indent` spaces per level.
    std::string Text(int indent = -1) const;

    bool IsReading() const override { return false; }
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vec2& value) override;
    void Field(std::string_view name, Vec3& value) override;
    /// A colour is written as [r, g, b, a].
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, RefSlot slot) override;
    using FieldVisitor::Field;
    bool BeginList(std::string_view name, size_t& count) override;
    void EndList() override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;

private:
    struct State;
    friend struct JsonFieldWriterAccess;

    std::unique_ptr<State> state_;
    RefPath refPath_;
};

}  // namespace ms
