#pragma once
// Builds entities from scene data: scene files, templates, snippets and copies of live entities, all through
// components' Fields(FieldVisitor&).
//
// Scene file: {"layers": {"8": "Enemy"}, "settings": {...}, "entities": [ENTITY...]}
// ENTITY: {"name", "tag", "layer" (number or layer name), "active", "position", "rotation" (degrees),
//          "scale", "template" (copy assets/templates/NAME.json; listing one of its component types again
//          overrides that component's fields), "components": [{"type": "Body2D",
//          "enabled": true, FIELDS... or "fields": {...}}], "children": [ENTITY...]}
// References are paths (ReferencePath.h).

#include <cstddef>
#include <string>
#include <vector>

namespace ms {

class Entity;
class Scene;
class Transform;

/// Components one entity of scene data may list; the rest are refused with a line naming the entity.
/// Lookups by type walk an entity's components, so every component of a huge list looking up another
/// made loading quadratic (1800 colliders on one entity: seconds).
inline constexpr size_t kMaxComponentsPerEntity = 256;

/// Builds the entities of a scene file into `scene` and makes them live. Returns false with a reason
/// when the text is not a scene (invalid JSON, not an object); problems with single fields are logged
/// with the source name and the field, and loading goes on.
bool BuildScene(Scene& scene, const std::string& text, const std::string& sourceName, std::string* error);

/// Loads a template file into the (never live) template store; nullptr with a reason on failure.
Entity* BuildTemplate(Scene& store, const std::string& text, const std::string& sourceName, std::string* error);

/// Builds entities from a JSON array or a single entity object under `parent` and makes them live.
/// For tests and tools; returns the built roots.
std::vector<Entity*> BuildEntities(Scene& scene, const std::string& text, Transform* parent, std::string* error);

/// A dormant copy of `original` (and its children) in `scene`, under `parent`. References inside the
/// copied tree are remapped to the copy. The caller activates it.
Entity& CloneEntity(Scene& scene, const Entity& original, Transform* parent);

}  // namespace ms
