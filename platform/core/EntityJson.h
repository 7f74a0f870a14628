#pragma once
// An entity written as JSON, for core's own JSON code: the scene-file form that a copy of the entity is
// built from, and its component list (also part of the state dump).

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace ms {

class Entity;
class TypeRegistry;

nlohmann::json Vec3Json(Vec3 v);
/// [{type, enabled, fields}] of every registered component but the transform. References inside
/// `relativeRoot`'s tree are written as "." paths.
nlohmann::json ComponentsJson(const Entity& entity, const Entity* relativeRoot, const TypeRegistry& types);
/// The entity and its children in the scene-file format, positions local.
nlohmann::json EntityDataJson(const Entity& entity, const Entity* relativeRoot, const TypeRegistry& types);

}  // namespace ms
