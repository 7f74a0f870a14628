#include "platform/core/JsonDocument.h"

#include "platform/core/Files.h"
#include "platform/core/JsonNode.h"

namespace ms {

using nlohmann::json;

struct JsonDocument::Data {
    json value;
    std::string source;
    JsonNode node{value};
};

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string_view source, std::string* error) {
    auto data = std::make_shared<Data>();
    data->source = std::string(source);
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
const JsonNode& JsonDocument::root() const { return data_->node; }

}  // namespace ms
