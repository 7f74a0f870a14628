/*
 * Converts entities to and from JSON and builds scenes, templates, snippets and clones from it.
 * JsonReader and JsonWriter both plug into a component's Fields method, so one field list serves
 * loading, cloning and dumping. A build creates entities parent first, queues reference paths in
 * its BuildContext and resolves them at the end, when their targets exist. A clone is a round
 * trip: EntityDataJson writes the original and BuildEntity reads the result back, with paths
 * inside the tree starting at "." so that they land in the copy. DumpEntity and DumpState use the
 * same writer to report state as text.
 */
#include "platform/core/SceneData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms {

using nlohmann::json;

namespace {

// ---------------------------------------------------------------------------------------------------
// Reading

struct PendingRef {
    // Written through only at the end of the build, so the field it belongs to has to stay in
    // place until then.
    RefSlot slot;
    std::string path;
    std::string where;  ///< "Marine/Move.shoot" for messages
};

/// What one build (a scene file, a template, a clone) shares: where problems go and the references
/// that wait until every entity exists.
struct BuildContext {
    BuildContext(Scene& s, std::string src) : scene(s), source(std::move(src)) {}
    Scene& scene;
    std::string source;
    Entity* relativeRoot = nullptr;  ///< what "." means in reference paths
    std::vector<PendingRef> refs;

    // Logs and returns, so the build goes on. A wrong layer on an entity "Marine" in a snippet
    // starts the line with "snippet: Marine.layer: ".
    void Problem(const std::string& where, const std::string& what) const {
        scene.engine().log().Write(source + ": " + where + ": " + what);
    }
};

// Reads JSON into fields that already hold their defaults: an absent key leaves the field alone,
// and a value of the wrong kind is logged and changes nothing. The stack holds the containers
// entered so far, and lookups go to the innermost. It keeps pointers into the JSON, so the
// document must outlive the reader.
class JsonReader final : public FieldVisitor {
public:
    JsonReader(const json& root, BuildContext* context, std::string where, AssetCache* assets)
        : context_(context), where_(std::move(where)), assets_(assets) {
        // This bottom frame stays for the reader's whole life as long as each successful Begin is
        // matched by one End, which is why Node can use the top frame without a check.
        stack_.push_back({&root, 0});
    }

    bool IsReading() const override { return true; }

    // Whole numbers are taken too: 0 is false and anything else is true.
    void Field(std::string_view name, bool& v) override {
        if (const json* n = Node(name)) {
            if (n->is_boolean()) v = n->get<bool>();
            else if (n->is_number_integer()) v = n->get<long long>() != 0;
            else Wrong(name, "expected true or false");
        }
    }
    // A fraction is cut towards zero, so 2.9 gives 2 and -2.9 gives -2. true and false give 1 and
    // 0.
    void Field(std::string_view name, int& v) override {
        if (const json* n = Node(name)) {
            if (n->is_number_integer()) v = static_cast<int>(n->get<long long>());
            else if (n->is_number_float() && std::isfinite(n->get<double>())) v = static_cast<int>(n->get<double>());
            else if (n->is_boolean()) v = n->get<bool>() ? 1 : 0;
            else Wrong(name, "expected a whole number");
        }
    }
    // Goes through a double to share the checks of ReadNumber, and writes v back only when they
    // passed.
    void Field(std::string_view name, float& v) override {
        double d = v;
        if (ReadNumber(name, d)) v = static_cast<float>(d);
    }
    void Field(std::string_view name, double& v) override { ReadNumber(name, v); }
    // null empties the string, while an absent key keeps the old text.
    void Field(std::string_view name, std::string& v) override {
        if (const json* n = Node(name)) {
            if (n->is_string()) v = n->get<std::string>();
            else if (n->is_null()) v.clear();
            else Wrong(name, "expected a string");
        }
    }
    void Field(std::string_view name, Vec2& v) override {
        float f[2] = {v.x, v.y};
        if (ReadFloats(name, f, 2)) v = {f[0], f[1]};
    }
    void Field(std::string_view name, Vec3& v) override {
        float f[3] = {v.x, v.y, v.z};
        if (ReadFloats(name, f, 3)) v = {f[0], f[1], f[2]};
    }
    void Field(std::string_view name, Color& v) override {
        if (const json* n = Node(name); n && n->is_string()) {
            if (!ParseHex(n->get<std::string>(), v)) Wrong(name, "expected a colour like \"#ff8800\" or [r, g, b, a]");
            return;
        }
        float f[4] = {v.r, v.g, v.b, v.a};
        if (ReadFloats(name, f, 4, 3)) v = {f[0], f[1], f[2], f[3]};
    }
    // null clears the reference at once. A path is only queued, as its target may not be built
    // yet, together with the place it was read from, because the reader is gone when ResolveRefs
    // reports a problem.
    void Field(std::string_view name, RefSlot slot) override {
        const json* n = Node(name);
        if (!n) return;
        if (n->is_null()) {
            slot.assign(slot.ref, nullptr);
            return;
        }
        if (!n->is_string()) return Wrong(name, "expected a reference path");
        if (!context_) return;
        context_->refs.push_back({slot, n->get<std::string>(), Where(name)});
    }
    // Returning true obliges the caller to call EndList; on false nothing was pushed and count is
    // untouched. After true, lookups take the elements in order until EndList.
    bool BeginList(std::string_view name, size_t& count) override {
        const json* n = Node(name);
        if (!n) return false;
        if (!n->is_array()) {
            Wrong(name, "expected a list");
            return false;
        }
        count = n->size();
        stack_.push_back({n, 0});
        return true;
    }
    void EndList() override { stack_.pop_back(); }
    // Works inside a list as well, where Node hands out the next element and the name is ignored.
    // The same pairing rule as for lists holds with EndObject.
    bool BeginObject(std::string_view name) override {
        const json* n = Node(name);
        if (!n) return false;
        if (!n->is_object()) {
            Wrong(name, "expected an object");
            return false;
        }
        stack_.push_back({n, 0});
        return true;
    }
    void EndObject() override { stack_.pop_back(); }

protected:
    // A reader made without a cache, like the one for entity headers, gives null silently. With a
    // cache a failed load is logged under the reader's place, since the name of the field is not
    // passed in here.
    std::shared_ptr<void> ResolveAsset(const std::type_info& type, const std::string& path) override {
        if (!assets_) return nullptr;
        auto asset = assets_->Get(type, path);
        if (!asset && context_) context_->Problem(where_, "the asset \"" + path + "\" cannot be loaded");
        return asset;
    }

private:
    // index is the next element to hand out. It matters only when node is an array.
    struct Frame {
        const json* node;
        size_t index;
    };

    // Finds the value for a field, or gives null so that the caller leaves the field as it is. In
    // a list every call uses up one element whatever the name, and past the end it gives null. In
    // an object the key decides, so the order of fields does not matter there.
    const json* Node(std::string_view name) {
        Frame& top = stack_.back();
        if (top.node->is_array()) {
            if (top.index >= top.node->size()) return nullptr;
            return &(*top.node)[top.index++];
        }
        if (!top.node->is_object()) return nullptr;
        auto it = top.node->find(name);
        return it == top.node->end() ? nullptr : &*it;
    }
    // List elements have no name and show as "Marine#Body2D[]"; a named field shows after a dot.
    std::string Where(std::string_view name) const {
        return name.empty() ? where_ + "[]" : where_ + "." + std::string(name);
    }
    void Wrong(std::string_view name, const std::string& what) {
        if (context_) context_->Problem(Where(name), what);
    }
    // Writes v only when it returns true, so callers may pass the live field itself, as the double
    // overload does.
    bool ReadNumber(std::string_view name, double& v) {
        const json* n = Node(name);
        if (!n) return false;
        if (!n->is_number() || !std::isfinite(n->get<double>())) {
            Wrong(name, "expected a number");
            return false;
        }
        v = n->get<double>();
        return true;
    }
    // Accepts between minCount and count numbers, where a minCount of 0 means exactly count. The
    // numbers are gathered in values first, so one bad element, as in [1, "x", 3], leaves all of
    // out unchanged. values has four places, so count must not be larger.
    bool ReadFloats(std::string_view name, float* out, size_t count, size_t minCount = 0) {
        const json* n = Node(name);
        if (!n) return false;
        if (minCount == 0) minCount = count;
        if (!n->is_array() || n->size() < minCount || n->size() > count) {
            Wrong(name, "expected a list of " + std::to_string(count) + " numbers");
            return false;
        }
        float values[4] = {out[0], count > 1 ? out[1] : 0.0f, count > 2 ? out[2] : 0.0f, count > 3 ? out[3] : 0.0f};
        for (size_t i = 0; i < n->size(); ++i) {
            const json& e = (*n)[i];
            if (!e.is_number() || !std::isfinite(e.get<double>())) {
                Wrong(name, "expected a list of " + std::to_string(count) + " numbers");
                return false;
            }
            values[i] = e.get<float>();
        }
        for (size_t i = 0; i < count; ++i) out[i] = values[i];
        // Only the colour overload passes a smaller minCount. For [1, 0, 0] the loop above has
        // copied the old alpha back, and this replaces it.
        if (n->size() < count && count == 4) out[3] = 1.0f;  // [r, g, b] is opaque
        return true;
    }
    // Takes 6 or 8 hex digits, with or without "#", and writes out only on success. Six digits get
    // ff appended as alpha: "#ff8800" becomes ff8800ff, which gives 1 for red, 136/255 or about
    // 0.53 for green, 0 for blue and 1 for alpha.
    static bool ParseHex(const std::string& text, Color& out) {
        std::string hex = text.starts_with('#') ? text.substr(1) : text;
        if (hex.size() != 6 && hex.size() != 8) return false;
        unsigned value = 0;
        for (char c : hex) {
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            value = value * 16 + static_cast<unsigned>(d);
        }
        if (hex.size() == 6) value = (value << 8) | 0xffu;
        out = {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
               (value & 0xff) / 255.0f};
        return true;
    }

    BuildContext* context_;
    std::string where_;
    AssetCache* assets_;
    std::vector<Frame> stack_;
};

// ---------------------------------------------------------------------------------------------------
// Writing

/// The path that scene data uses for an object. Inside `relativeRoot`'s tree the path starts with "."
/// so that a copy of the tree points into the copy.
std::string ObjectPath(const Object& object, const Entity* relativeRoot, const TypeRegistry& types) {
    // An object that is neither an entity nor a component has no path and gives an empty string.
    // The path of a component is that of its entity followed by "#" and the type, the form that
    // ResolveRef takes apart again.
    const Entity* entity = dynamic_cast<const Entity*>(&object);
    const Component* component = nullptr;
    if (!entity) {
        component = dynamic_cast<const Component*>(&object);
        if (!component) return {};
        entity = &component->entity();
    }
    std::string path;
    const bool inTemplateStore = &entity->scene() == &entity->scene().engine().templates();
    if (relativeRoot && entity->transform().IsChildOf(relativeRoot->transform())) {
        std::string rel;
        // Walks up and prepends each name: for Gun under Arm under the root, rel is "/Gun", then
        // "/Arm/Gun", and the path becomes "./Arm/Gun". The walk has no check for a missing
        // parent; it relies on the IsChildOf test above to be sure of meeting relativeRoot.
        for (const Entity* e = entity; e != relativeRoot; e = &e->transform().parent()->entity())
            rel = "/" + e->name + rel;
        path = "." + rel;
    } else if (inTemplateStore) {
        path = "template:" + entity->Path();  // a template (or a part of one) copied by reference
    } else {
        path = entity->Path();
    }
    if (component) {
        std::string type = dynamic_cast<const Transform*>(component) ? "Transform" : std::string(types.NameOf(*component));
        // Counts the components of exactly the same class that come earlier, so the first gets no
        // suffix and the second gets "[1]".
        int index = 0;
        for (const auto& c : entity->components()) {
            if (c.get() == component) break;
            if (typeid(*c) == typeid(*component)) ++index;
        }
        path += '#';
        path += type;
        if (index > 0) {
            path += '[';
            path += std::to_string(index);
            path += ']';
        }
    }
    return path;
}

// Writes what a component visits into the JSON value it was given, which must be an object or a
// list because Put adds to it. The fields are only read, although the visitor passes them by
// mutable reference.
class JsonWriter final : public FieldVisitor {
public:
    JsonWriter(json& out, const Entity* relativeRoot, const TypeRegistry& types)
        : relativeRoot_(relativeRoot), types_(types) {
        stack_.push_back(&out);
    }
    bool IsReading() const override { return false; }

    void Field(std::string_view name, bool& v) override { Put(name, v); }
    void Field(std::string_view name, int& v) override { Put(name, v); }
    // JSON has no NaN or infinity, so such a value is written as null.
    void Field(std::string_view name, float& v) override { Put(name, std::isfinite(v) ? json(v) : json(nullptr)); }
    void Field(std::string_view name, double& v) override { Put(name, std::isfinite(v) ? json(v) : json(nullptr)); }
    void Field(std::string_view name, std::string& v) override { Put(name, v); }
    void Field(std::string_view name, Vec2& v) override { Put(name, json::array({v.x, v.y})); }
    void Field(std::string_view name, Vec3& v) override { Put(name, json::array({v.x, v.y, v.z})); }
    void Field(std::string_view name, Color& v) override { Put(name, json::array({v.r, v.g, v.b, v.a})); }
    void Field(std::string_view name, RefSlot slot) override {
        Put(name, slot.current ? json(ObjectPath(*slot.current, relativeRoot_, types_)) : json(nullptr));
    }
    bool BeginList(std::string_view name, size_t&) override {
        // Put returns the new list where it now sits inside its parent, and the fields that follow
        // go there until EndList.
        stack_.push_back(&Put(name, json::array()));
        return true;
    }
    void EndList() override { stack_.pop_back(); }
    bool BeginObject(std::string_view name) override {
        stack_.push_back(&Put(name, json::object()));
        return true;
    }
    void EndObject() override { stack_.pop_back(); }

private:
    // Appends to a list, where the name is ignored, or sets a key of an object. BeginList and
    // BeginObject keep the address of the result, which stays valid because only the innermost
    // container grows: an outer list gets no new elements, and so cannot move its old ones, until
    // the inner one is closed.
    json& Put(std::string_view name, json value) {
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return top.back();
        }
        json& slot = top[std::string(name)];
        slot = std::move(value);
        return slot;
    }
    const Entity* relativeRoot_;
    const TypeRegistry& types_;
    std::vector<json*> stack_;
};

json Vec3Json(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Keeps the order of the components, which the index in a path such as "#Type[1]" relies on when a
// copy is built from the list.
json ComponentsJson(const Entity& entity, const Entity* relativeRoot, const TypeRegistry& types) {
    json list = json::array();
    for (const auto& c : entity.components()) {
        // The transform is left out because its position, rotation and scale are written with the
        // entity itself, and a new entity already comes with one.
        if (dynamic_cast<const Transform*>(c.get())) continue;
        std::string type(types.NameOf(*c));
        if (type.empty()) continue;  // unregistered helpers (test scaffolding) are not data
        json fields = json::object();
        JsonWriter writer(fields, relativeRoot, types);
        c->Fields(writer);
        list.push_back({{"type", type}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
    }
    return list;
}

/// An entity and its children in the scene-file format, for cloning.
json EntityDataJson(const Entity& entity, const Entity* relativeRoot, const TypeRegistry& types) {
    // Uses the keys that BuildEntity reads but never "template", so a copy gets its components
    // from the list alone. The same relativeRoot is handed down to all children, so a path found
    // deep in the tree still starts from the top.
    const Transform& t = entity.transform();
    json out = {{"name", entity.name},
                {"tag", entity.tag},
                {"layer", entity.layer()},
                {"active", entity.activeSelf()},
                {"position", Vec3Json(t.localPosition())},
                {"rotation", Vec3Json(t.localEulerAngles())},
                {"scale", Vec3Json(t.localScale())},
                {"components", ComponentsJson(entity, relativeRoot, types)}};
    json children = json::array();
    for (Transform* child : t.children()) children.push_back(EntityDataJson(child->entity(), relativeRoot, types));
    out["children"] = std::move(children);
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Building

Entity& BuildEntity(BuildContext& ctx, const json& data, Transform* parent, const std::string& parentPath);

// For a new entity the starting values are its defaults and for a copy of a template they are the
// template's, so only keys that are present change anything. A wrong tag or layer is logged and
// the old one stays.
void ReadEntityHeader(BuildContext& ctx, Entity& e, const json& data, const std::string& where) {
    if (auto it = data.find("tag"); it != data.end()) {
        if (it->is_string()) e.tag = it->get<std::string>();
        else ctx.Problem(where + ".tag", "expected a string");
    }
    if (auto it = data.find("layer"); it != data.end()) {
        // Compared as a 64-bit number before the cast to int, so a huge value cannot wrap into the
        // accepted range.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < 32) {
            e.SetLayer(static_cast<int>(it->get<long long>()));
        } else if (it->is_string() && ctx.scene.LayerNumber(it->get<std::string>()) >= 0) {
            e.SetLayer(ctx.scene.LayerNumber(it->get<std::string>()));
        } else {
            ctx.Problem(where + ".layer", "expected a layer number from 0 to 31 or a layer name of the scene");
        }
    }
    // Made without an asset cache, as the header holds only three vectors and a flag.
    JsonReader header(data, &ctx, where, nullptr);
    Vec3 p = e.transform().localPosition(), r = e.transform().localEulerAngles(), s = e.transform().localScale();
    header.Field("position", p);
    header.Field("rotation", r);
    header.Field("scale", s);
    e.transform().SetLocalPosition(p);
    e.transform().SetLocalEulerAngles(r);
    e.transform().SetLocalScale(s);
    bool active = e.activeSelf();
    header.Field("active", active);
    e.SetActive(active);
}

/// Reads the entity's component list. On a copy of a template, an entry whose type the copy already has
/// overrides that component's fields (each existing component once, in order) instead of adding another.
void BuildComponents(BuildContext& ctx, Entity& e, const json& data, const std::string& where, bool fromTemplate) {
    auto it = data.find("components");
    if (it == data.end()) return;
    if (!it->is_array()) return ctx.Problem(where + ".components", "expected a list");
    Engine& engine = ctx.scene.engine();
    // Filled before the loop, so a component attached by one entry is never overridden by a later
    // entry of the same list.
    std::vector<Component*> overridable;
    if (fromTemplate)
        for (const auto& c : e.components()) overridable.push_back(c.get());
    for (const json& c : *it) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.Problem(where + ".components", "each component needs a \"type\"");
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        Component* existing = nullptr;
        for (Component*& candidate : overridable)
            if (candidate && engine.types().NameOf(*candidate) == type) {
                // The null left behind marks the component as used. If the template has one Body2D
                // and the list has two, the first entry overrides it and the second attaches
                // another.
                existing = std::exchange(candidate, nullptr);
                break;
            }
        // Create gives null for a type name it does not know; that entry is logged and skipped and
        // the rest of the list still loads.
        std::unique_ptr<Component> made = existing ? nullptr : engine.types().Create(type);
        if (!existing && !made) {
            ctx.Problem(where, "unknown component type \"" + type + "\"");
            continue;
        }
        Component& component = existing ? *existing : e.Attach(std::move(made));
        if (auto en = c.find("enabled"); en != c.end() && en->is_boolean()) component.SetEnabled(en->get<bool>());
        // Without a "fields" object the entry itself is read, so fields can be written beside
        // "type".
        const json& fields = c.contains("fields") && c["fields"].is_object() ? c["fields"] : c;
        JsonReader reader(fields, &ctx, where + "#" + type, &engine.assets());
        component.Fields(reader);
    }
}

// Returns once the whole subtree is built. Wrong parts of the data are logged and left out, and an
// entity comes back in any case, so callers need no check for failure.
Entity& BuildEntity(BuildContext& ctx, const json& data, Transform* parent, const std::string& parentPath) {
    std::string name = data.contains("name") && data["name"].is_string() ? data["name"].get<std::string>() : "Entity";
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    Entity* e = nullptr;
    if (auto it = data.find("template"); it != data.end()) {
        Entity* original = it->is_string() ? ctx.scene.engine().Template(it->get<std::string>()) : nullptr;
        if (original) {
            // The clone works in a BuildContext of its own and has resolved its references before
            // it returns. Only references from this entry's own components and children wait in
            // ctx.
            e = &CloneEntity(ctx.scene, *original, parent);
            e->name = name;
        } else {
            ctx.Problem(where + ".template", "no template " + (it->is_string() ? "\"" + it->get<std::string>() + "\"" : it->dump()));
        }
    }
    const bool fromTemplate = e != nullptr;
    if (!e) e = &ctx.scene.CreateEntity(name, parent);
    // The first entity built after a reset is the top of its tree, because children come later in
    // the recursion. Nested entities therefore leave it alone.
    if (!ctx.relativeRoot) ctx.relativeRoot = e;
    ReadEntityHeader(ctx, *e, data, where);
    BuildComponents(ctx, *e, data, where, fromTemplate);
    if (auto it = data.find("children"); it != data.end()) {
        if (!it->is_array()) {
            ctx.Problem(where + ".children", "expected a list");
        } else {
            for (const json& child : *it) {
                if (child.is_object()) BuildEntity(ctx, child, &e->transform(), where);
                else ctx.Problem(where + ".children", "each child must be an entity object");
            }
        }
    }
    return *e;
}

// Splits "path#Type[index]" at the first "#", finds the entity and then the component. When either
// is not found, the whole path is logged and null returned. Without a "#" the slot's own pick
// decides what to take from the entity.
Object* ResolveRef(BuildContext& ctx, const PendingRef& ref) {
    std::string path = ref.path;
    std::string componentPart;
    if (auto hash = path.find('#'); hash != std::string::npos) {
        componentPart = path.substr(hash + 1);
        path.resize(hash);
    }
    Entity* entity = nullptr;
    // Both "." and "./" mean the root itself, as only a longer path has a part to search for:
    // "./Arm/Gun" looks up "Arm/Gun". With no relative root the entity stays null and the path is
    // reported below.
    if (path == "." || path.starts_with("./")) {
        if (ctx.relativeRoot) {
            entity = ctx.relativeRoot;
            if (path.size() > 2) {
                Transform* t = entity->transform().Find(path.substr(2));
                entity = t ? &t->entity() : nullptr;
            }
        }
    } else if (path.starts_with("template:")) {
        // "template:Enemy" or a part of one, "template:Enemy/GroundProbe".
        std::string rest = path.substr(9);
        // For "Enemy/GroundProbe" slash is 5, so the template is "Enemy" and the part is
        // "GroundProbe". Without a slash it is npos, and substr takes the whole rest as the
        // template's name.
        auto slash = rest.find('/');
        entity = ctx.scene.engine().Template(rest.substr(0, slash));
        if (entity && slash != std::string::npos) {
            Transform* t = entity->transform().Find(rest.substr(slash + 1));
            entity = t ? &t->entity() : nullptr;
        }
    } else {
        entity = ctx.scene.Find(path);
    }
    if (!entity) {
        ctx.Problem(ref.where, "no entity at \"" + ref.path + "\"");
        return nullptr;
    }
    if (componentPart.empty()) return ref.slot.pick(*entity);
    int index = 0;
    if (auto bracket = componentPart.find('['); bracket != std::string::npos) {
        // For "Body2D[1]" atoi starts after the bracket and stops at the closing one, giving 1.
        // The name is then cut back to "Body2D" for the comparison below.
        index = std::atoi(componentPart.c_str() + bracket + 1);
        componentPart.resize(bracket);
    }
    // ObjectPath writes this fixed name for a transform, so it is matched here without asking the
    // registry.
    if (componentPart == "Transform") return &entity->transform();
    const TypeRegistry& types = ctx.scene.engine().types();
    // index goes down only on a matching name, because && stops early otherwise. With index 1 the
    // first match lowers it to 0 and the second match is returned.
    for (const auto& c : entity->components())
        if (types.NameOf(*c) == componentPart && index-- == 0) return c.get();
    ctx.Problem(ref.where, "\"" + ref.path + "\": the entity has no such component");
    return nullptr;
}

// Has to run after the last entity of the build and before activation, so that components start
// with their references set. A refused assignment means that the object was found but does not fit
// the slot.
void ResolveRefs(BuildContext& ctx) {
    for (const PendingRef& ref : ctx.refs) {
        Object* target = ResolveRef(ctx, ref);
        if (target && !ref.slot.assign(ref.slot.ref, target))
            ctx.Problem(ref.where, "\"" + ref.path + "\" is not a " + ShortTypeName(ref.slot.type));
    }
    ctx.refs.clear();
}

// Has to run before entities are read, because their "layer" may be one of these names. Layers not
// listed keep the name they had.
void ReadLayers(BuildContext& ctx, const json& doc) {
    auto it = doc.find("layers");
    if (it == doc.end()) return;
    if (!it->is_object()) return ctx.Problem("layers", "expected an object of layer number to name");
    for (const auto& [key, value] : it->items()) {
        char* end = nullptr;
        long n = std::strtol(key.c_str(), &end, 10);
        // end must have reached the terminator, so "12" passes and "12a" does not. A bad entry is
        // logged and the others still count.
        if (*end != '\0' || n < 0 || n > 31 || !value.is_string()) {
            ctx.Problem("layers." + key, "expected a layer number from 0 to 31 and a name");
            continue;
        }
        ctx.scene.SetLayerName(static_cast<int>(n), value.get<std::string>());
    }
}

// Turns the parser's exception into a return value with the byte position as the reason. error may
// be null when the caller does not want the text.
bool ParseDocument(const std::string& text, const std::string& sourceName, json& doc, std::string* error) {
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        if (error) *error = sourceName + ": invalid JSON at byte " + std::to_string(e.byte);
        return false;
    }
    return true;
}

// Ties the scene's suspend counter to a scope, so that each suspend is matched by one resume even
// on an early return or an exception. Pauses may nest, as when a scene build clones a template.
struct ActivationPause {
    Scene& scene;
    explicit ActivationPause(Scene& s) : scene(s) { scene.SuspendActivation(); }
    ~ActivationPause() { scene.ResumeActivation(); }
};

}  // namespace

bool BuildScene(Scene& scene, const std::string& text, const std::string& sourceName, std::string* error) {
    json doc;
    if (!ParseDocument(text, sourceName, doc, error)) return false;
    if (!doc.is_object()) {
        if (error) *error = sourceName + ": a scene file is a JSON object with \"entities\"";
        return false;
    }
    BuildContext ctx{scene, sourceName};
    ReadLayers(ctx, doc);
    Engine& engine = scene.engine();
    static const json kEmpty = json::object();
    // Binds to the document's object or to the static empty one without copying either; both
    // outlive the readers made below.
    const json& settings = doc.contains("settings") && doc["settings"].is_object() ? doc["settings"] : kEmpty;
    for (const auto& s : engine.subsystems()) {
        JsonReader reader(settings, &ctx, "settings", &engine.assets());
        s->SceneSettings(reader);
    }
    std::vector<Entity*> built;
    {
        // The block ends the pause before the roots are activated further down.
        ActivationPause pause(scene);
        if (auto it = doc.find("entities"); it != doc.end()) {
            if (!it->is_array()) {
                // Nothing has been built at this point, but the layers and settings of the file
                // have already been applied.
                if (error) *error = sourceName + ": \"entities\" must be a list";
                return false;
            }
            for (const json& e : *it) {
                if (!e.is_object()) {
                    ctx.Problem("entities", "each entity must be an object");
                    continue;
                }
                ctx.relativeRoot = nullptr;
                built.push_back(&BuildEntity(ctx, e, nullptr, ""));
            }
        }
        // The queue mixes references from all roots, so "." has no single meaning here and such a
        // path is reported as not found. Paths from the scene's root work between any two roots,
        // whatever their order.
        ctx.relativeRoot = nullptr;
        ResolveRefs(ctx);
    }
    for (Entity* e : built) scene.Activate(*e);
    return true;
}

Entity* BuildTemplate(Scene& store, const std::string& text, const std::string& sourceName, std::string* error) {
    json doc;
    if (!ParseDocument(text, sourceName, doc, error)) return nullptr;
    if (!doc.is_object()) {
        if (error) *error = sourceName + ": a template is one entity object";
        return nullptr;
    }
    BuildContext ctx{store, sourceName};
    // The context still holds this entity as relative root when references are resolved, so "."
    // means the template's root. Nothing is activated, as the store is never live.
    Entity& e = BuildEntity(ctx, doc, nullptr, "");
    ResolveRefs(ctx);
    return &e;
}

std::vector<Entity*> BuildEntities(Scene& scene, const std::string& text, Transform* parent, std::string* error) {
    json doc;
    std::vector<Entity*> built;
    // An empty result can mean invalid JSON or simply no entities; only the first sets error.
    if (!ParseDocument(text, "snippet", doc, error)) return built;
    BuildContext ctx{scene, "snippet"};
    {
        ActivationPause pause(scene);
        const json list = doc.is_array() ? doc : json::array({doc});
        for (const json& e : list) {
            ctx.relativeRoot = nullptr;
            if (e.is_object()) built.push_back(&BuildEntity(ctx, e, parent, ""));
        }
        ctx.relativeRoot = nullptr;
        ResolveRefs(ctx);
    }
    for (Entity* e : built) scene.Activate(*e);
    return built;
}

// Builds the copy from a JSON image of the original. Paths inside the tree start with "." and
// BuildEntity makes the copy the relative root, so they resolve to the copy, while references to
// anything outside are written as full paths and found again by name.
Entity& CloneEntity(Scene& scene, const Entity& original, Transform* parent) {
    const TypeRegistry& types = scene.engine().types();
    json data = EntityDataJson(original, &original, types);
    BuildContext ctx{scene, "copy of " + original.name};
    // Lasts until the return, so the copy is handed over dormant with its references resolved.
    ActivationPause pause(scene);
    Entity& copy = BuildEntity(ctx, data, parent, "");
    ResolveRefs(ctx);
    return copy;
}

namespace {
// A flat record without children, as DumpState lists every entity by itself. "position" is the
// world position, while "rotation" and "scale" are local. The null relative root makes references
// appear as full paths.
json EntityDump(const Entity& entity) {
    const Transform& t = entity.transform();
    const TypeRegistry& types = entity.scene().engine().types();
    json out = {{"path", entity.Path()},
                {"name", entity.name},
                {"tag", entity.tag},
                {"layer", entity.layer()},
                {"active", entity.activeSelf()},
                {"activeInHierarchy", entity.IsActiveInHierarchy()},
                {"position", Vec3Json(t.position())},
                {"localPosition", Vec3Json(t.localPosition())},
                {"rotation", Vec3Json(t.localEulerAngles())},
                {"scale", Vec3Json(t.localScale())},
                {"components", ComponentsJson(entity, nullptr, types)}};
    return out;
}
}  // namespace

std::string DumpEntity(const Entity& entity) { return EntityDump(entity).dump(); }

// Lists parents before their children, in the order of AllEntities. The text is indented by one
// space per level, whereas DumpEntity gives a single line.
std::string DumpState(Engine& engine) {
    json entities = json::array();
    for (Entity* e : engine.scene().AllEntities()) entities.push_back(EntityDump(*e));
    json out = {{"frame", engine.time().frameCount()},
                {"time", engine.time().time()},
                {"scene", engine.scene().name()},
                {"entities", std::move(entities)}};
    return out.dump(1);
}

}  // namespace ms
