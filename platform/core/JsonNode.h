#pragma once
// Core's own bridge to the JSON library, for the code that walks documents itself (the scene builder, the
// state dump): one value of a document, and the field reader and writer over such values. Code outside
// core reads and writes JSON through JsonDocument, JsonFieldReader and JsonFieldWriter.

#include <nlohmann/json.hpp>

namespace ms {

class JsonFieldWriter;

/// One JSON value; a JsonFieldReader made from it reads the value in place, so it must outlive the reader.
class JsonNode {
public:
    explicit JsonNode(const nlohmann::json& value) : value_(value) {}
    const nlohmann::json& value() const { return value_; }

private:
    const nlohmann::json& value_;
};

/// The object a writer has built, moved out of it (the writer is left empty).
nlohmann::json TakeJson(JsonFieldWriter& writer);

}  // namespace ms
