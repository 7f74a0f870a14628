/*
 * Turns an entity tree into nested JSON. EntityDataJson writes an entity's own values, takes its
 * component list from ComponentsJson and calls itself for each child. relativeRoot is handed down
 * unchanged, so references at every depth are written against the same root.
 */
#include "platform/core/EntityJson.h"

#include "platform/core/Engine.h"
#include "platform/core/JsonFieldWriter.h"
#include "platform/core/JsonNode.h"
#include "platform/core/ReferencePath.h"

namespace ms {

using nlohmann::json;

json Vec3Json(Vec3 v) { return json::array({v.x, v.y, v.z}); }

json ComponentsJson(const Entity& entity, const Entity* relativeRoot, const TypeRegistry& types) {
    json list = json::array();
    for (const auto& c : entity.components()) {
        // The transform is no list entry; EntityDataJson writes its values as position, rotation
        // and scale.
        if (dynamic_cast<const Transform*>(c.get())) continue;
        std::string type(types.NameOf(*c));
        if (type.empty()) continue;  // unregistered helpers (test scaffolding) are not data
        // A fresh writer for each component keeps its fields apart from those of the one before.
        JsonFieldWriter writer([&](const Object& target) { return ReferencePathOf(target, relativeRoot, types); });
        c->Fields(writer);
        list.push_back({{"type", type}, {"enabled", c->enabled()}, {"fields", TakeJson(writer)}});
    }
    return list;
}

json EntityDataJson(const Entity& entity, const Entity* relativeRoot, const TypeRegistry& types) {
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
    // Inactive children are written too, each with its own flag under "active".
    for (Transform* child : t.children()) children.push_back(EntityDataJson(child->entity(), relativeRoot, types));
    out["children"] = std::move(children);
    return out;
}

}  // namespace ms
