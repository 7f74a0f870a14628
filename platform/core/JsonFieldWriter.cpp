/*
 * Builds a JSON tree from the fields it is given, the counterpart of JsonFieldReader. Each Field
 * call puts a value into the innermost open list or object through State::Put; Begin calls put an
 * empty container there and make it the innermost until the matching End. The result leaves as
 * text through Text, or as the tree itself through TakeJson.
 */
#include "platform/core/JsonFieldWriter.h"

#include <cmath>
#include <vector>

#include "platform/core/JsonNode.h"

namespace ms {

using nlohmann::json;

/// The object being written and the lists and objects open inside it, innermost last.
struct JsonFieldWriter::State {
    json root = json::object();
    // These point into the tree under root. Adding to a list can move its elements, but only the
    // innermost container is ever added to, so no open one is moved.
    std::vector<json*> stack{&root};

    // Lists append and ignore the name; in an object, a name written twice keeps the later value.
    // The returned reference is what Begin calls push.
    json& Put(std::string_view name, json value) {
        json& top = *stack.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return top.back();
        }
        json& slot = top[std::string(name)];
        slot = std::move(value);
        return slot;
    }
};

struct JsonFieldWriterAccess {
    static json Take(JsonFieldWriter& writer) {
        JsonFieldWriter::State& state = *writer.state_;
        json out = std::move(state.root);
        state.root = json();  // null, which becomes an object again on the next write
        // Drops levels still open, whose pointers led into the tree just moved out.
        state.stack.assign(1, &state.root);
        return out;
    }
};

json TakeJson(JsonFieldWriter& writer) { return JsonFieldWriterAccess::Take(writer); }

JsonFieldWriter::JsonFieldWriter(RefPath refPath) : state_(std::make_unique<State>()), refPath_(std::move(refPath)) {}

JsonFieldWriter::~JsonFieldWriter() = default;

// Gives {} before the first field and null right after TakeJson. The library's dump throws if a
// string is not valid UTF-8.
std::string JsonFieldWriter::Text(int indent) const { return state_->root.dump(indent); }

void JsonFieldWriter::Field(std::string_view name, bool& v) { state_->Put(name, v); }
void JsonFieldWriter::Field(std::string_view name, int& v) { state_->Put(name, v); }
void JsonFieldWriter::Field(std::string_view name, float& v) {
    // Reading such a null back with JsonFieldReader reports it and keeps the field's value.
    state_->Put(name, std::isfinite(v) ? json(v) : json(nullptr));
}
void JsonFieldWriter::Field(std::string_view name, double& v) {
    state_->Put(name, std::isfinite(v) ? json(v) : json(nullptr));
}
void JsonFieldWriter::Field(std::string_view name, std::string& v) { state_->Put(name, v); }
void JsonFieldWriter::Field(std::string_view name, Vec2& v) { state_->Put(name, json::array({v.x, v.y})); }
void JsonFieldWriter::Field(std::string_view name, Vec3& v) { state_->Put(name, json::array({v.x, v.y, v.z})); }
void JsonFieldWriter::Field(std::string_view name, Color& v) { state_->Put(name, json::array({v.r, v.g, v.b, v.a})); }

void JsonFieldWriter::Field(std::string_view name, RefSlot slot) {
    std::string path = slot.current && refPath_ ? refPath_(*slot.current) : std::string();
    // Null stands for no target, no path function or an empty path alike.
    state_->Put(name, path.empty() ? json(nullptr) : json(path));
}

// The count is not needed: the list grows as elements are written.
bool JsonFieldWriter::BeginList(std::string_view name, size_t&) {
    state_->stack.push_back(&state_->Put(name, json::array()));
    return true;
}

void JsonFieldWriter::EndList() { state_->stack.pop_back(); }

bool JsonFieldWriter::BeginObject(std::string_view name) {
    state_->stack.push_back(&state_->Put(name, json::object()));
    return true;
}

void JsonFieldWriter::EndObject() { state_->stack.pop_back(); }

}  // namespace ms
