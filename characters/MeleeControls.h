#pragma once
// What the body-part melee controllers share: the eight-way walking keys and the body's own material,
// which their damage flash tints.

#include <memory>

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

}  // namespace ms::characters
