/*
 * Turns JSON scene data into entities in two passes. The first walks the data top down: an entity
 * is created or cloned from a template, its header and components are read, then its children,
 * while reference paths met on the way are parked in the BuildContext of that build. The second,
 * ResolveRefs, turns those paths into objects once the whole build exists, so data may refer
 * forward. BuildScene and BuildEntities hold activation back during both passes and activate the
 * finished roots afterwards. Bad fields are logged and loading goes on, while a text that cannot
 * be used at all gives an error.
 */
#include "platform/core/SceneBuilder.h"

#include <cstdlib>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/EntityCopy.h"
#include "platform/core/EntityJson.h"
#include "platform/core/FieldError.h"
#include "platform/core/JsonDocument.h"
#include "platform/core/JsonFieldReader.h"
#include "platform/core/JsonNode.h"
#include "platform/core/ReferencePath.h"

namespace ms {

using nlohmann::json;

namespace {

// Holds its own copies of the path and the place, so resolving needs neither the JSON nor the
// reader. The slot is written through later, so the field behind it must stay where it is until
// ResolveRefs has run.
struct PendingRef {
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

    void Problem(const std::string& where, const std::string& what) const {
        scene.engine().log().Write(FieldProblem(source, where, what));
    }
    /// A reader of one value of the data; its problems go to the log and its references wait here.
    JsonFieldReader Reader(const json& value, const std::string& where, AssetCache* assets) {
        // Both hooks capture this, so a reader must not outlive its context. The reference hook
        // only queues, as the target may stand further down in the data and not be built yet.
        JsonFieldReader::Hooks hooks{.report = [this](const std::string& line) { scene.engine().log().Write(line); },
                                     .reference =
                                         [this](RefSlot slot, const std::string& path, const std::string& at) {
                                             refs.push_back({slot, path, at});
                                         },
                                     .assets = assets};
        return JsonFieldReader(JsonNode(value), source, where, std::move(hooks));
    }
};

Entity& BuildEntity(BuildContext& ctx, const json& data, Transform* parent, const std::string& parentPath);

// Every key is optional. Transform and active state start from what the entity already has, so on
// a copy of a template a missing key keeps the template's value.
void ReadEntityHeader(BuildContext& ctx, Entity& e, const json& data, const std::string& where) {
    if (auto it = data.find("tag"); it != data.end()) {
        if (it->is_string())
            e.tag = it->get<std::string>();
        else
            ctx.Problem(MemberPath(where, "tag"), "expected a string");
    }
    if (auto it = data.find("layer"); it != data.end()) {
        // The range is tested on the 64-bit value before the cast, so 4294967296 is refused
        // instead of wrapping to layer 0.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < 32) {
            e.SetLayer(static_cast<int>(it->get<long long>()));
        } else if (it->is_string() && ctx.scene.LayerNumber(it->get<std::string>()) >= 0) {
            // Names come from the scene's own table, which BuildScene fills from "layers" before
            // it reads any entity.
            e.SetLayer(ctx.scene.LayerNumber(it->get<std::string>()));
        } else {
            ctx.Problem(MemberPath(where, "layer"),
                        "expected a layer number from 0 to 31 or a layer name of the scene");
        }
    }
    JsonFieldReader header = ctx.Reader(data, where, nullptr);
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
    if (!it->is_array()) return ctx.Problem(MemberPath(where, "components"), "expected a list");
    if (it->size() > kMaxComponentsPerEntity)
        ctx.Problem(MemberPath(where, "components"), std::to_string(it->size()) + " components, more than the " +
                                                         std::to_string(kMaxComponentsPerEntity) +
                                                         " an entity may have; the rest are left out");
    Engine& engine = ctx.scene.engine();
    std::vector<Component*> overridable;
    if (fromTemplate)
        for (const auto& c : e.components()) overridable.push_back(c.get());
    size_t listed = 0;
    for (const json& c : *it) {
        // Counts malformed entries too. With 300 entries the problem above is logged once, 256 are
        // looked at and the 257th ends the loop.
        if (++listed > kMaxComponentsPerEntity) break;
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.Problem(MemberPath(where, "components"), "each component needs a \"type\"");
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        Component* existing = nullptr;
        // A match is taken out of the list, so repeated types pair up in order: if the template
        // has two components of one type, the first two entries of that type override them and a
        // third attaches a new one.
        for (Component*& candidate : overridable)
            if (candidate && engine.types().NameOf(*candidate) == type) {
                existing = std::exchange(candidate, nullptr);
                break;
            }
        std::unique_ptr<Component> made = existing ? nullptr : engine.types().Create(type);
        if (!existing && !made) {
            ctx.Problem(where, "unknown component type \"" + type + "\"");
            continue;
        }
        Component& component = existing ? *existing : e.Attach(std::move(made));
        if (auto en = c.find("enabled"); en != c.end() && en->is_boolean()) component.SetEnabled(en->get<bool>());
        // Fields may sit in their own object or directly beside "type" and "enabled". In the flat
        // form those two keys share one namespace with the component's fields.
        const json& fields = c.contains("fields") && c["fields"].is_object() ? c["fields"] : c;
        JsonFieldReader reader = ctx.Reader(fields, where + "#" + type, &engine.assets());
        component.Fields(reader);
    }
}

// Recurses after the entity itself is complete, so a child always has a parent transform to go
// under. The joined path serves messages only: a child "Gun" of "Marine" reports as "Marine/Gun".
Entity& BuildEntity(BuildContext& ctx, const json& data, Transform* parent, const std::string& parentPath) {
    std::string name = "Entity";
    bool badName = false;
    if (auto it = data.find("name"); it != data.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            badName = true;
    }
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    // A name of the wrong kind would silently become "Entity", and references to it would miss.
    if (badName) ctx.Problem(MemberPath(where, "name"), "expected a string");
    Entity* e = nullptr;
    if (auto it = data.find("template"); it != data.end()) {
        Entity* original = it->is_string() ? ctx.scene.engine().Template(it->get<std::string>()) : nullptr;
        if (original) {
            // The clone arrives with its references already remapped to itself. Its name is
            // replaced, so an entry without "name" is called "Entity" and not after the template.
            e = &CloneEntity(ctx.scene, *original, parent);
            e->name = name;
        } else {
            ctx.Problem(MemberPath(where, "template"),
                        "no template " + (it->is_string() ? Quoted(it->get<std::string>()) : it->dump()));
        }
    }
    const bool fromTemplate = e != nullptr;
    // Also reached when the template is missing: an empty entity takes its place, so the entry's
    // own components and children still load.
    if (!e) e = &ctx.scene.CreateEntity(name, parent);
    if (!ctx.relativeRoot) ctx.relativeRoot = e;
    ReadEntityHeader(ctx, *e, data, where);
    BuildComponents(ctx, *e, data, where, fromTemplate);
    if (auto it = data.find("children"); it != data.end()) {
        if (!it->is_array()) {
            ctx.Problem(MemberPath(where, "children"), "expected a list");
        } else {
            for (const json& child : *it) {
                if (child.is_object())
                    BuildEntity(ctx, child, &e->transform(), where);
                else
                    ctx.Problem(MemberPath(where, "children"), "each child must be an entity object");
            }
        }
    }
    return *e;
}

// A null target with an empty problem text is passed over silently. The list is emptied at the end
// so that no reference is assigned twice.
void ResolveRefs(BuildContext& ctx) {
    for (const PendingRef& ref : ctx.refs) {
        std::string problem;
        Object* target = ResolveReferencePath(ctx.scene, ctx.relativeRoot, ref.slot, ref.path, &problem);
        if (!target && !problem.empty()) ctx.Problem(ref.where, problem);
        if (target && !ref.slot.assign(ref.slot.ref, target))
            ctx.Problem(ref.where, Quoted(ref.path) + " is not a " + ShortTypeName(ref.slot.type));
    }
    ctx.refs.clear();
}

void ReadLayers(BuildContext& ctx, const json& doc) {
    auto it = doc.find("layers");
    if (it == doc.end()) return;
    if (!it->is_object()) return ctx.Problem("layers", "expected an object of layer number to name");
    for (const auto& [key, value] : it->items()) {
        char* end = nullptr;
        long n = std::strtol(key.c_str(), &end, 10);
        // The whole key must be a number: "8" stops strtol at the terminator, while "8x" leaves
        // end on the x and is refused.
        if (*end != '\0' || n < 0 || n > 31 || !value.is_string()) {
            ctx.Problem(MemberPath("layers", key), "expected a layer number from 0 to 31 and a name");
            continue;
        }
        ctx.scene.SetLayerName(static_cast<int>(n), value.get<std::string>());
    }
}

// Resumes on every way out, including the early return in BuildScene. The scene keeps a counter,
// so a clone made during a scene build can pause again without ending the outer pause.
struct ActivationPause {
    Scene& scene;
    explicit ActivationPause(Scene& s) : scene(s) { scene.SuspendActivation(); }
    ~ActivationPause() { scene.ResumeActivation(); }
};

}  // namespace

bool BuildScene(Scene& scene, const std::string& text, const std::string& sourceName, std::string* error) {
    auto parsed = JsonDocument::Parse(text, sourceName, error);
    if (!parsed) return false;
    const json& doc = parsed->root().value();
    if (!doc.is_object()) {
        if (error) *error = sourceName + ": a scene file is a JSON object with \"entities\"";
        return false;
    }
    BuildContext ctx{scene, sourceName};
    ReadLayers(ctx, doc);
    Engine& engine = scene.engine();
    static const json kEmpty = json::object();
    const json& settings = doc.contains("settings") && doc["settings"].is_object() ? doc["settings"] : kEmpty;
    for (const auto& s : engine.subsystems()) {
        // Each subsystem gets a fresh reader on the same object. Without "settings" it reads an
        // empty one, so SceneSettings still runs.
        JsonFieldReader reader = ctx.Reader(settings, "settings", &engine.assets());
        s->SceneSettings(reader);
    }
    std::vector<Entity*> built;
    {
        ActivationPause pause(scene);
        if (auto it = doc.find("entities"); it != doc.end()) {
            if (!it->is_array()) {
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
        // All roots are resolved together, so one may name another that comes later. No single
        // root can be "." in that pass, so it is cleared.
        ctx.relativeRoot = nullptr;
        ResolveRefs(ctx);
    }
    for (Entity* e : built) scene.Activate(*e);
    return true;
}

Entity* BuildTemplate(Scene& store, const std::string& text, const std::string& sourceName, std::string* error) {
    auto parsed = JsonDocument::Parse(text, sourceName, error);
    if (!parsed) return nullptr;
    const json& doc = parsed->root().value();
    if (!doc.is_object()) {
        if (error) *error = sourceName + ": a template is one entity object";
        return nullptr;
    }
    BuildContext ctx{store, sourceName};
    // There is no pause here, since a store that is not live never creates its components. The
    // root stays set during resolving, so "." works in a template file.
    Entity& e = BuildEntity(ctx, doc, nullptr, "");
    ResolveRefs(ctx);
    return &e;
}

std::vector<Entity*> BuildEntities(Scene& scene, const std::string& text, Transform* parent, std::string* error) {
    std::vector<Entity*> built;
    auto parsed = JsonDocument::Parse(text, "snippet", error);
    if (!parsed) return built;
    const json& doc = parsed->root().value();
    BuildContext ctx{scene, "snippet"};
    {
        ActivationPause pause(scene);
        // A lone object becomes a list of one, so both forms share the loop. Entries that are not
        // objects are passed over without a message.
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

Entity& CloneEntity(Scene& scene, const Entity& original, Transform* parent) {
    {
        // Straight from component to component: a walker or a bullet is copied many times a second.
        ActivationPause pause(scene);
        // A null result falls through to the slower way, which writes the original as JSON and
        // builds that. This pause ends with the block, so the fallback takes its own.
        if (Entity* copy = CopyEntityDirect(scene, original, parent)) return *copy;
    }
    const TypeRegistry& types = scene.engine().types();
    json data = EntityDataJson(original, &original, types);
    BuildContext ctx{scene, "copy of " + original.name};
    ActivationPause pause(scene);
    Entity& copy = BuildEntity(ctx, data, parent, "");
    ResolveRefs(ctx);
    return copy;
}

}  // namespace ms
