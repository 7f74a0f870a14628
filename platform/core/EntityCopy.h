#pragma once
/// Copies an entity tree (a template) straight from component to component through their Fields, with
/// the same outcome as writing it to scene data and building that: references go through the same paths
/// relative to the copy, assets through the asset cache. Private to platform/core (CloneEntity uses it).

namespace ms {

class Entity;
class Scene;
class Transform;

/// The copy under `parent`, not yet activated; nullptr (and nothing made) when a field holds what scene
/// data would not carry over as it is (a number that is not finite or beyond 1e9, which the data reader
/// refuses): the caller then copies through scene data, problems reported as they always were.
Entity* CopyEntityDirect(Scene& scene, const Entity& original, Transform* parent);

}  // namespace ms
