/*
 * Turns entities into JSON text through one shared helper, so a single-entity dump and a full dump
 * carry the same keys and differ only in layout.
 */
#include "platform/core/StateDump.h"

#include "platform/core/Engine.h"
#include "platform/core/EntityJson.h"

namespace ms {

using nlohmann::json;

namespace {

json EntityDump(const Entity& entity) {
    const Transform& t = entity.transform();
    const TypeRegistry& types = entity.scene().engine().types();
    // Rotation and scale are the local values, with rotation as Euler angles; only position is
    // also written in its non-local form. json sorts object keys, so the order here does not reach
    // the text.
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

std::string DumpState(Engine& engine) {
    json entities = json::array();
    for (Entity* e : engine.scene().AllEntities()) entities.push_back(EntityDump(*e));
    // Inside a physics step, time() gives that step's time, not the frame's.
    json out = {{"frame", engine.time().frameCount()},
                {"time", engine.time().time()},
                {"scene", engine.scene().name()},
                {"entities", std::move(entities)}};
    // An indent of 1 puts each value on its own line, which keeps text diffs small.
    return out.dump(1);
}

}  // namespace ms
