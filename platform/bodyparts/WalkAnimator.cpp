/*
 * Remembers the last non-zero move so that standing still keeps its facing; z plays no part in the
 * test.
 */
#include "platform/bodyparts/WalkAnimator.h"

namespace ms {

void WalkAnimator::SetMoveVector(Vec3 move) {
    if (move.x == 0.0f && move.y == 0.0f) {
        animation_.PlayAnimType(idle_, lastMove_, idleFactor_);
        return;
    }
    lastMove_ = move;
    animation_.PlayAnimType(walk_, move, walkFactor_);
}

}  // namespace ms
