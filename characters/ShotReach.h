#pragma once
// What a character's shot reaches, for the listeners that deal its damage. The engine's rays pass over a
// collider they start in, so a muzzle held into a body at point-blank range, or into a wall, would see
// only what lies beyond; a shot that starts inside a solid collider reaches that collider instead.

#include "platform/core/Math.h"

namespace ms {
class Engine;
class Entity;
}  // namespace ms

namespace ms::characters {

/// The entity of a solid collider (default ray layers) that contains `from`, other than the `shooter`'s own
/// (which may be null), or nullptr.
Entity* ShotStartsIn(Engine& engine, const Entity* shooter, Vec3 from);

/// The entity of the solid collider (default ray layers) that the shot from `from` to `to` starts in,
/// other than the `shooter`'s own, else of the first one on the line between them; nullptr when it reaches
/// nothing or an entity that is being destroyed.
Entity* ShotReach(Engine& engine, const Entity& shooter, Vec3 from, Vec3 to);

}  // namespace ms::characters
