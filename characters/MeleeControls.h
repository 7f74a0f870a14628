#pragma once
// What the body-part melee controllers share: the eight-way walking keys, the dash or lunge of a strike
// towards the mouse, and the body's own material with the red damage flash that tints it.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"

namespace ms::characters {

/// (x, y, 0) of the held walking keys, each -1, 0 or 1: W or Up +y, S or Down -y (down wins), A or Left -x,
/// D or Right +x (right wins). Not normalised.
Vec3 TopDownMoveInput(const Input& input);

/// The own material of the mesh renderer on `character`'s child "Body" (made on first use, shared by every
/// later caller); throws MissingReference when there is no such child or renderer.
std::shared_ptr<Material> BodyMaterial(Transform& character);

/// Where a strike from `character` towards `aimPoint` goes.
struct Strike {
    Vec3 direction;         ///< unit vector, from the character to the enemy found, else to the aim point
    bool hitEnemy = false;  ///< a kit enemy was found near the aimed point
};

/// Aims a strike towards `aimPoint` and moves `character` for it: to 12 units short of the kit enemy nearest
/// the point 4 units along the aim (within 20 of it), on the line from the old position; with none, a lunge
/// of 4 units towards the aim point.
Strike DashOrLunge(Transform& character, Vec3 aimPoint);

/// The damage flash: `tintColor` becomes full red and is written to the "_Tint" of `material` at once.
/// Throws MissingReference naming `owner` when there is no material.
void StartDamageFlash(const std::shared_ptr<Material>& material, Color& tintColor, const Component& owner);
/// One frame of the flash's fade: while the alpha is above 0 it drops 6 a second (a full flash is gone in
/// a sixth of a second; it may end slightly below 0) and the colour is written.
void FadeDamageFlash(const std::shared_ptr<Material>& material, Color& tintColor, float dt, const Component& owner);

}  // namespace ms::characters
