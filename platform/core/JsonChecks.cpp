/*
 * Parses a loader's JSON and gives it small checks that either return a usable value or throw
 * through FailField. ReadJsonData is the outer frame: it runs the loader's callback and turns a
 * thrown FieldError or JSON library error into one message. The checks build on each other, from
 * finding a member to requiring it to converting it, and extend the path along the way so that the
 * message names the exact field.
 */
#include "platform/core/JsonChecks.h"

#include <cmath>

#include "platform/core/FieldError.h"
#include "platform/core/JsonDocument.h"

namespace ms {

using nlohmann::json;

std::string ReadJsonData(std::string_view text, const std::string& file, std::string_view unparsable,
                         const std::function<void(const json& root)>& read) {
    // Messages quote bad values whole, and quoting recurses: 100 000 nested lists overflowed the stack.
    if (JsonDocument::NestingDepth(text) > JsonDocument::kMaxDepth)
        return file + ": " + std::string(unparsable) + " (lists and objects nest deeper than " +
               std::to_string(JsonDocument::kMaxDepth) + " levels)";
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // nlohmann's message starts with its own error code; the byte offset is what a person needs.
        return file + ": not valid JSON near byte " + std::to_string(e.byte);
    } catch (const json::exception& e) {
        // The parser throws other errors too, such as a number too large for a double ("1e400").
        return file + ": " + std::string(unparsable) + " (" + e.what() + ")";
    }
    try {
        // Other exception types pass through to the caller; only the two caught below become
        // messages.
        read(root);
    } catch (const FieldError& bad) {
        return bad.Message(file);
    } catch (const json::exception& e) {
        return file + ": " + e.what();
    }
    return {};
}

const json* FindMember(const json& object, std::string_view key) {
    // The library's find returns end() for a value that is not an object, so that case also gives
    // nullptr. The result points into the document and lasts only as long as it does.
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const json& RequireMember(const json& object, std::string_view key, const std::string& path) {
    const json* v = FindMember(object, key);
    if (!v) FailField(MemberPath(path, key), "is missing");
    return *v;
}

const json& RequireObject(const json& value, const std::string& path) {
    if (!value.is_object()) FailField(path, "must be an object");
    return value;
}

const json& RequireArray(const json& value, const std::string& path) {
    if (!value.is_array()) FailField(path, "must be a list");
    return value;
}

float ToNumber(const json& value, const std::string& path) {
    if (!value.is_number()) FailField(path, "must be a number, not " + value.dump());
    double d = value.get<double>();
    // Checked as a double, before narrowing to float; exactly 1e9 still passes.
    if (!std::isfinite(d) || std::abs(d) > 1e9) FailField(path, "must be a finite number between -1e9 and 1e9");
    return static_cast<float>(d);
}

float OptionalNumber(const json& object, std::string_view key, const std::string& path, float fallback) {
    const json* v = FindMember(object, key);
    // Only an absent key gives the fallback. A key holding null is present and fails in ToNumber.
    return v ? ToNumber(*v, MemberPath(path, key)) : fallback;
}

float RequiredNumber(const json& object, std::string_view key, const std::string& path) {
    return ToNumber(RequireMember(object, key, path), MemberPath(path, key));
}

std::string RequiredText(const json& object, std::string_view key, const std::string& path) {
    const json& v = RequireMember(object, key, path);
    // The type test must come first, since get_ref throws the library's own error on a value that
    // is not a string, and the message would lose the field path.
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        FailField(MemberPath(path, key), "must be a non-empty text");
    return v.get<std::string>();
}

}  // namespace ms
