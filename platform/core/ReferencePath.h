#pragma once
// References in scene data are paths: "Marine/ArmRight#PlayerAimWeapon" from the scene's top, "." and
// "./Child#Type" inside a template or a copied tree, "template:Bullet" (or "template:Enemy/Probe") for a
// template, and "#Type[1]" for the second component of a type on an entity.

#include <string>

#include "platform/core/FieldVisitor.h"

namespace ms {

class Entity;
class Object;
class Scene;
class TypeRegistry;

/// The path scene data uses for `object` (an entity or a component). Inside `relativeRoot`'s tree the path
/// starts with "." so that a copy of the tree points into the copy; "" for any other kind of object.
std::string ReferencePathOf(const Object& object, const Entity* relativeRoot, const TypeRegistry& types);

/// The object `path` names in `scene` ("." paths inside `relativeRoot`): the entity, or what `slot` picks
/// on it when the path names no component. nullptr, with `problem` saying why, when nothing is there.
Object* ResolveReferencePath(Scene& scene, Entity* relativeRoot, const RefSlot& slot, const std::string& path,
                             std::string* problem);

}  // namespace ms
