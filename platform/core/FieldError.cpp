/*
 * Builds the paths and one-line messages with which loaders name a bad field, and throws the
 * FieldError that carries both up to the catching code.
 */
#include "platform/core/FieldError.h"

namespace ms {

std::string MemberPath(std::string_view path, std::string_view key) {
    std::string out(path);
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

std::string IndexPath(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string FieldProblem(std::string_view file, std::string_view field, std::string_view problem) {
    std::string out(file);
    out += ": ";
    out += field;
    out += ": ";
    out += problem;
    return out;
}

// Both strings are moved into the thrown object, so callers can pass temporaries.
void FailField(std::string field, std::string problem) { throw FieldError{std::move(field), std::move(problem)}; }

}  // namespace ms
