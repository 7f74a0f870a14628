#pragma once
// Turns a move vector into the walk or the idle animation type: a non-zero vector is remembered and plays
// the walk type in its direction; a zero vector plays the idle type facing the last non-zero vector (Down
// before any). Both are plain plays, so calling it every frame keeps each animation running.

#include "platform/bodyparts/UnitAnimation.h"

namespace ms {

class WalkAnimator {
public:
    WalkAnimator(UnitAnimation& animation, const AnimationType& idleType, const AnimationType& walkType,
                 float idleFrameRateFactor = 1.0f, float walkFrameRateFactor = 1.0f)
        : animation_(animation),
          idle_(idleType),
          walk_(walkType),
          idleFactor_(idleFrameRateFactor),
          walkFactor_(walkFrameRateFactor) {}

    void SetMoveVector(Vec3 moveVector);
    Vec3 lastMoveVector() const { return lastMove_; }

private:
    UnitAnimation& animation_;
    const AnimationType& idle_;
    const AnimationType& walk_;
    float idleFactor_;
    float walkFactor_;
    Vec3 lastMove_;
};

}  // namespace ms
