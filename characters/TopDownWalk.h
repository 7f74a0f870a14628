#pragma once
// One frame of walking a top-down character by its held keys, shared by the controllers that walk that way
// (the brawler, the sword fighter, the aiming player): no key held plays idle; otherwise the body plays its
// move animation along the keys' direction, normalised so that diagonals are as fast as straight lines,
// and the character moves that way.

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace ms::characters {

/// `input` is (x, y, 0) of the held keys, each -1, 0 or 1; `speed` in world units per second, `dt` in
/// seconds. `Body` has PlayMoveAnim(dir) and PlayIdleAnim().
template <typename Body>
void WalkTopDown(Body& body, Transform& character, Vec3 input, float speed, float dt) {
    if (input.x == 0.0f && input.y == 0.0f) {
        body.PlayIdleAnim();
        return;
    }
    const Vec3 moveDir = input.Normalized();
    body.PlayMoveAnim(moveDir);
    character.Translate(moveDir * (speed * dt));
}

}  // namespace ms::characters
