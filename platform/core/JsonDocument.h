#pragma once
// A parsed JSON text for the field reader (JsonFieldReader): scene files, save files, body-part data. The
// JSON library stays behind this header; a document is immutable and cheap to copy (shared).
//
//     std::string error;
//     auto doc = JsonDocument::Load(folder / "save.txt", "save.txt", &error);
//     if (!doc) return log.Write(error);
//     JsonFieldReader reader(*doc);
//     record.Fields(reader);
//     for (const std::string& line : reader.problems()) log.Write(line);  // "save.txt: level: expected ..."

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

class JsonNode;

class JsonDocument {
public:
    /// The deepest nesting of lists and objects a document may have: the code that walks the data
    /// (entities' children, copies of them) recurses, and a file 100 000 levels deep overflowed the stack.
    static constexpr size_t kMaxDepth = 256;
    /// How deeply the lists and objects of a JSON text nest (0 for a plain value), counted without
    /// parsing; brackets inside strings do not count.
    static size_t NestingDepth(std::string_view text);

    /// Parses `text`; nothing, with `error` = "SOURCE: invalid JSON at byte N" (or why else), when it is
    /// not JSON or nests deeper than kMaxDepth. `source` names the text in every report about it (a file name).
    static std::optional<JsonDocument> Parse(std::string_view text, std::string_view source,
                                             std::string* error = nullptr);
    /// Reads and parses a file; "SOURCE: cannot be read" when it cannot be read.
    static std::optional<JsonDocument> Load(const std::filesystem::path& file, std::string_view source,
                                            std::string* error = nullptr);

    const std::string& source() const;
    bool IsObject() const;
    bool IsList() const;
    /// The top value, for core's own JSON code (platform/core/JsonNode.h).
    const JsonNode& root() const;

private:
    struct Data;
    explicit JsonDocument(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

}  // namespace ms
