#include "platform/core/JsonChecks.h"

#include <cmath>

#include "platform/core/FieldError.h"

namespace ms {

using nlohmann::json;

const json* FindMember(const json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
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
    if (!std::isfinite(d) || std::abs(d) > 1e9) FailField(path, "must be a finite number between -1e9 and 1e9");
    return static_cast<float>(d);
}

float OptionalNumber(const json& object, std::string_view key, const std::string& path, float fallback) {
    const json* v = FindMember(object, key);
    return v ? ToNumber(*v, MemberPath(path, key)) : fallback;
}

float RequiredNumber(const json& object, std::string_view key, const std::string& path) {
    const json* v = FindMember(object, key);
    if (!v) FailField(MemberPath(path, key), "is missing");
    return ToNumber(*v, MemberPath(path, key));
}

std::string RequiredText(const json& object, std::string_view key, const std::string& path) {
    const json* v = FindMember(object, key);
    if (!v) FailField(MemberPath(path, key), "is missing");
    if (!v->is_string() || v->get_ref<const std::string&>().empty())
        FailField(MemberPath(path, key), "must be a non-empty text");
    return v->get<std::string>();
}

}  // namespace ms
