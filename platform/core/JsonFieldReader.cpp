/*
 * Reads fields out of a parsed JSON tree by keeping a stack of the lists and objects that are
 * open. Each Field call takes its value from the innermost one through State::Node, checks its
 * kind and range, and writes to the caller's variable only when the value is accepted. BeginList
 * and BeginObject push a level, and the matching End call pops it. Problems go through Wrong,
 * which adds the path, to Report, which passes the line to the hook or keeps it.
 */
#include "platform/core/JsonFieldReader.h"

#include <cmath>
#include <limits>

#include "platform/core/AssetCache.h"
#include "platform/core/FieldError.h"
#include "platform/core/HexColor.h"
#include "platform/core/JsonDocument.h"
#include "platform/core/JsonNode.h"

namespace ms {

using nlohmann::json;

namespace {

// Game data is measured in units, seconds and degrees: past a billion a value is a typing error, and it
// would overflow a float (1e39 is infinity) or wreck the physics (a box 9e18 tall trips Box2D's asserts).
constexpr double kLargestNumber = 1e9;
constexpr const char* kTooLarge = "a number from -1e9 to 1e9 was expected";

// The limit itself is accepted: 1e9 passes, 1.1e9 does not.
bool IsSaneNumber(double d) { return std::isfinite(d) && std::fabs(d) <= kLargestNumber; }

}  // namespace

/// The values being read, innermost last: lists hand out their elements in order, objects by name.
struct JsonFieldReader::State {
    struct Frame {
        // Points into the document's tree and owns nothing.
        const json* node;
        // The next element to hand out when the node is a list; objects leave it at 0.
        size_t index;
        std::string path;
    };
    std::vector<Frame> stack;

    // Gives the value for the next field, or null when there is none, which callers treat as a
    // missing field and do not report. In a list the name is ignored and each call uses up one
    // element, so a field must call this once, or put the index back as the Color overload does.
    const json* Node(std::string_view name) {
        Frame& top = stack.back();
        if (top.node->is_array()) {
            if (top.index >= top.node->size()) return nullptr;
            return &(*top.node)[top.index++];
        }
        // Inside a plain value, such as a document that is just a number, each field counts as
        // missing.
        if (!top.node->is_object()) return nullptr;
        auto it = top.node->find(name);
        return it == top.node->end() ? nullptr : &*it;
    }
    /// The path of the value Node(name) has just handed out.
    std::string Where(std::string_view name) const {
        // Valid only after Node has returned a value: in a list Node has already stepped on, so
        // the element is at index - 1. After the third element is handed out, the index is 3 and
        // the path names element 2.
        const Frame& top = stack.back();
        if (top.node->is_array()) return IndexPath(top.path, top.index - 1);
        return MemberPath(top.path, name);
    }
    void Push(const json* node, std::string path) { stack.push_back({node, 0, std::move(path)}); }
};

JsonFieldReader::JsonFieldReader(const JsonDocument& document, Hooks hooks, std::string where)
    : JsonFieldReader(document.root(), document.source(), std::move(where), std::move(hooks)) {}

JsonFieldReader::JsonFieldReader(const JsonNode& node, std::string source, std::string where, Hooks hooks)
    : state_(std::make_unique<State>()), hooks_(std::move(hooks)), source_(std::move(source)) {
    // This bottom frame stays for the reader's whole life, so there is a top frame to read from as
    // long as Begin and End calls pair up.
    state_->Push(&node.value(), std::move(where));
}

JsonFieldReader::~JsonFieldReader() = default;

void JsonFieldReader::Report(const std::string& where, const std::string& problem) {
    std::string line = FieldProblem(source_, where, problem);
    if (hooks_.report)
        hooks_.report(line);
    else
        problems_.push_back(std::move(line));
}

// Takes the path from Where, so call it after Node and before anything is pushed.
void JsonFieldReader::Wrong(std::string_view name, const std::string& problem) { Report(state_->Where(name), problem); }

void JsonFieldReader::Field(std::string_view name, bool& v) {
    if (const json* n = state_->Node(name)) {
        // Whole numbers are accepted too, 0 as false and others as true; 1.0 is a float and is
        // reported.
        if (n->is_boolean())
            v = n->get<bool>();
        else if (n->is_number_integer())
            v = n->get<long long>() != 0;
        else
            Wrong(name, "expected true or false");
    }
}

void JsonFieldReader::Field(std::string_view name, int& v) {
    if (const json* n = state_->Node(name)) {
        // Past 32 bits a whole number would wrap (and the conversion of a double is undefined there).
        constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
        // Tested before the signed case because is_number_integer is also true for unsigned
        // values. Read as a signed number, 18446744073709551615 would become -1 and pass the range
        // check.
        if (n->is_number_unsigned()) {
            if (n->get<unsigned long long>() <= static_cast<unsigned long long>(kHigh))
                v = static_cast<int>(n->get<unsigned long long>());
            else
                Wrong(name, "a whole number from -2147483648 to 2147483647 was expected");
        } else if (n->is_number_integer()) {
            const long long i = n->get<long long>();
            if (i >= kLow && i <= kHigh)
                v = static_cast<int>(i);
            else
                Wrong(name, "a whole number from -2147483648 to 2147483647 was expected");
        } else if (n->is_number_float()) {
            const double d = n->get<double>();
            // The range is checked before the cast, which then drops the fraction: 2.9 gives 2 and
            // -2.9 gives -2.
            if (std::isfinite(d) && d >= kLow && d <= kHigh)
                v = static_cast<int>(d);
            else
                Wrong(name, "a whole number from -2147483648 to 2147483647 was expected");
        } else if (n->is_boolean()) {
            v = n->get<bool>() ? 1 : 0;
        } else {
            Wrong(name, "expected a whole number");
        }
    }
}

void JsonFieldReader::Field(std::string_view name, float& v) {
    double d = v;
    // The narrowing cannot overflow, since ReadNumber lets through nothing beyond 1e9 either way.
    if (ReadNumber(name, d)) v = static_cast<float>(d);
}

void JsonFieldReader::Field(std::string_view name, double& v) { ReadNumber(name, v); }

void JsonFieldReader::Field(std::string_view name, std::string& v) {
    if (const json* n = state_->Node(name)) {
        if (n->is_string())
            v = n->get<std::string>();
        else if (n->is_null())
            v.clear();
        else
            Wrong(name, "expected a string");
    }
}

void JsonFieldReader::Field(std::string_view name, Vec2& v) {
    float f[2] = {v.x, v.y};
    if (ReadFloats(name, f, 2)) v = {f[0], f[1]};
}

void JsonFieldReader::Field(std::string_view name, Vec3& v) {
    float f[3] = {v.x, v.y, v.z};
    if (ReadFloats(name, f, 3)) v = {f[0], f[1], f[2]};
}

void JsonFieldReader::Field(std::string_view name, Color& v) {
    // A colour written as text is looked at before the list form takes the value from the data.
    const size_t index = state_->stack.back().index;
    if (const json* n = state_->Node(name); n && n->is_string()) {
        if (auto parsed = ParseHexColor(n->get_ref<const std::string&>()))
            v = *parsed;
        else
            Wrong(name, "expected a colour like \"#ff8800\" or [r, g, b, a]");
        return;
    }
    // Steps back so that ReadFloats gets the same element again; without this, a list of colours
    // would skip every other entry.
    state_->stack.back().index = index;
    float f[4] = {v.r, v.g, v.b, v.a};
    // At least 3 and at most 4 numbers, so alpha may be left out.
    if (ReadFloats(name, f, 4, 3)) v = {f[0], f[1], f[2], f[3]};
}

void JsonFieldReader::Field(std::string_view name, RefSlot slot) {
    const json* n = state_->Node(name);
    if (!n) return;
    // Null clears the reference at once; a path is handed to the hook together with the slot, to
    // be assigned later.
    if (n->is_null()) {
        slot.assign(slot.ref, nullptr);
        return;
    }
    if (!n->is_string()) return Wrong(name, "expected a reference path");
    if (!hooks_.reference) return Wrong(name, "references to other objects cannot be read here");
    hooks_.reference(slot, n->get<std::string>(), state_->Where(name));
}

// Sets the count and opens the list only on success. After false nothing was pushed, so EndList
// must not be called.
bool JsonFieldReader::BeginList(std::string_view name, size_t& count) {
    const json* n = state_->Node(name);
    if (!n) return false;
    if (!n->is_array()) {
        Wrong(name, "expected a list");
        return false;
    }
    count = n->size();
    // The path is worked out while the parent is still the top frame; Push then makes the list the
    // innermost one.
    state_->Push(n, state_->Where(name));
    return true;
}

// Pairs with a BeginList that returned true; an extra call would remove the caller's own level.
void JsonFieldReader::EndList() { state_->stack.pop_back(); }

bool JsonFieldReader::BeginObject(std::string_view name) {
    const json* n = state_->Node(name);
    if (!n) return false;
    if (!n->is_object()) {
        Wrong(name, "expected an object");
        return false;
    }
    state_->Push(n, state_->Where(name));
    return true;
}

void JsonFieldReader::EndObject() { state_->stack.pop_back(); }

std::shared_ptr<void> JsonFieldReader::ResolveAsset(const std::type_info& type, const std::string& path) {
    if (!hooks_.assets) return nullptr;
    auto asset = hooks_.assets->Get(type, path);
    // The field's name is not known here, so the message carries the path of the innermost open
    // list or object.
    if (!asset) Report(state_->stack.back().path, "the asset \"" + path + "\" cannot be loaded");
    return asset;
}

// Leaves the variable alone unless it returns true, which lets Field for double pass its own
// variable straight in.
bool JsonFieldReader::ReadNumber(std::string_view name, double& v) {
    const json* n = state_->Node(name);
    if (!n) return false;
    if (!n->is_number() || !std::isfinite(n->get<double>())) {
        Wrong(name, "expected a number");
        return false;
    }
    if (!IsSaneNumber(n->get<double>())) {
        Wrong(name, kTooLarge);
        return false;
    }
    v = n->get<double>();
    return true;
}

// Reads minCount to count numbers, where a minCount of 0 means exactly count. The count may be at
// most 4, the size of the local array.
bool JsonFieldReader::ReadFloats(std::string_view name, float* out, size_t count, size_t minCount) {
    const json* n = state_->Node(name);
    if (!n) return false;
    if (minCount == 0) minCount = count;
    const std::string expected = "expected a list of " + std::to_string(count) + " numbers";
    if (!n->is_array() || n->size() < minCount || n->size() > count) {
        Wrong(name, expected);
        return false;
    }
    // Numbers are gathered here first, so that a bad one halfway, as in [1, "x"], leaves the
    // caller's values untouched. The tests on count keep it from reading past the end of a shorter
    // array.
    float values[4] = {out[0], count > 1 ? out[1] : 0.0f, count > 2 ? out[2] : 0.0f, count > 3 ? out[3] : 0.0f};
    for (size_t i = 0; i < n->size(); ++i) {
        const json& e = (*n)[i];
        if (!e.is_number() || !std::isfinite(e.get<double>())) {
            Wrong(name, expected);
            return false;
        }
        if (!IsSaneNumber(e.get<double>())) {
            Wrong(name, kTooLarge);
            return false;
        }
        values[i] = e.get<float>();
    }
    for (size_t i = 0; i < count; ++i) out[i] = values[i];
    if (n->size() < count && count == 4) out[3] = 1.0f;  // [r, g, b] is opaque
    return true;
}

}  // namespace ms
