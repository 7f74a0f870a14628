#pragma once
// How every data loader (scene files, templates, skeleton data, save files, body-part data) names the field
// at fault: "FILE: FIELD: PROBLEM", the field as a path into the data, e.g.
// "skeletons/marine.json: bones[3].parent: no bone named \"hips\" before this one".

#include <cstddef>
#include <string>
#include <string_view>

namespace ms {

/// `key` under `path` ("bones[3].parent"); the key alone at the top ("" + "bones" is "bones").
std::string MemberPath(std::string_view path, std::string_view key);
/// Element `index` of the list at `path` ("bones[3]").
std::string IndexPath(std::string_view path, size_t index);
/// The text in double quotes, as messages show names.
std::string Quoted(std::string_view text);
/// The one line a loader reports about one field: "file: field: problem".
std::string FieldProblem(std::string_view file, std::string_view field, std::string_view problem);

/// One bad field, for loaders that give up at the first one: thrown by FailField, caught where the
/// loader was entered and reported with Message(file).
struct FieldError {
    std::string field;
    std::string problem;

    std::string Message(std::string_view file) const { return FieldProblem(file, field, problem); }
};

/// Ends the load: throws FieldError{field, problem}.
[[noreturn]] void FailField(std::string field, std::string problem);

}  // namespace ms
