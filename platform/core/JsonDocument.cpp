/*
 * Turns JSON text into a value that copies of a document share, or into one line saying why it
 * could not. Load reads the file and hands its text to Parse, which measures the nesting before
 * the JSON library sees the text. What Parse returns holds the value, its source name and a node
 * through which JsonFieldReader reads.
 */
#include "platform/core/JsonDocument.h"

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/core/JsonNode.h"

namespace ms {

using nlohmann::json;

// The node refers to the value beside it, so the value is declared first and a Data is not to be
// copied or moved: the new node would still point at the old value. Parse fills the value later,
// and the node sees that.
struct JsonDocument::Data {
    json value;
    std::string source;
    JsonNode node{value};
};

// Follows string state so that brackets in text are skipped: {"a":"[["} gives 1 and [[1],{}] gives
// 2. It does not check that brackets match; that is left to the parser. Stray closing brackets
// never take the depth below 0.
size_t JsonDocument::NestingDepth(std::string_view text) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string_view source, std::string* error) {
    auto data = std::make_shared<Data>();
    data->source = std::string(source);
    // Done before parsing, so that no tree deeper than the limit is ever built: 256 levels pass,
    // 257 are refused.
    if (const size_t depth = NestingDepth(text); depth > kMaxDepth) {
        if (error)
            *error = data->source + ": invalid JSON (lists and objects nest " + std::to_string(depth) +
                     " levels deep; at most " + std::to_string(kMaxDepth) + " are allowed)";
        return std::nullopt;
    }
    try {
        data->value = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        if (error) *error = data->source + ": invalid JSON at byte " + std::to_string(e.byte);
        return std::nullopt;
    } catch (const json::exception& e) {
        // The parser throws other errors too, such as a number too large for a double ("1e400").
        if (error) *error = data->source + ": invalid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    return JsonDocument(std::move(data));
}

std::optional<JsonDocument> JsonDocument::Load(const std::filesystem::path& file, std::string_view source,
                                               std::string* error) {
    auto text = ReadFile(file);
    if (!text) {
        if (error) *error = std::string(source) + ": cannot be read";
        return std::nullopt;
    }
    return Parse(*text, source, error);
}

const std::string& JsonDocument::source() const { return data_->source; }
bool JsonDocument::IsObject() const { return data_->value.is_object(); }
bool JsonDocument::IsList() const { return data_->value.is_array(); }
// The reference stays good only while some copy of the document is alive.
const JsonNode& JsonDocument::root() const { return data_->node; }

}  // namespace ms
