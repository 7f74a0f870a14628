#pragma once
// Checks for loaders that walk a JSON document themselves and give up at the first bad field (skeleton
// data, the body-part kit's data): each one names the failing path through FailField. Loaders that read
// into components' fields use JsonFieldReader instead, which needs no JSON library in its callers.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ms {

/// Parses `text`, the data of `file`, and hands its top value to `read`, which gives up through FailField.
/// Returns "" when all went well, else the one message: "FILE: not valid JSON near byte N", "FILE: FIELD:
/// PROBLEM", or "FILE: " + `unparsable` + " (why)" for JSON nested deeper than JsonDocument::kMaxDepth or
/// refused for another reason than its syntax (`unparsable` is the loader's own words, "not valid JSON").
std::string ReadJsonData(std::string_view text, const std::string& file, std::string_view unparsable,
                         const std::function<void(const nlohmann::json& root)>& read);

/// The member `key` of an object, or nullptr when it has none.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view key);
/// The member `key` of the object at `path`; fails with "is missing" when it has none.
const nlohmann::json& RequireMember(const nlohmann::json& object, std::string_view key, const std::string& path);
/// `value` itself; fails with "must be an object" / "must be a list" at `path` otherwise.
const nlohmann::json& RequireObject(const nlohmann::json& value, const std::string& path);
const nlohmann::json& RequireArray(const nlohmann::json& value, const std::string& path);
/// A finite number between -1e9 and 1e9 (larger ones are typing errors, and overflow later arithmetic).
float ToNumber(const nlohmann::json& value, const std::string& path);
/// The number under `key` of the object at `path`, or `fallback` when it has none.
float OptionalNumber(const nlohmann::json& object, std::string_view key, const std::string& path, float fallback);
/// The number under `key`; fails with "is missing" when it has none.
float RequiredNumber(const nlohmann::json& object, std::string_view key, const std::string& path);
/// The non-empty text under `key`.
std::string RequiredText(const nlohmann::json& object, std::string_view key, const std::string& path);

}  // namespace ms
