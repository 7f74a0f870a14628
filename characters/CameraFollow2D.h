#pragma once
/// Keeps its entity (a camera) over a target in x and y, easing towards it: each frame it closes the
/// fraction 1 - exp(-dt / smoothTime) of the gap, never going below `minY` nor outside [minX, maxX], so
/// a character that falls into a pit drops out of the view. Its own z stays as set.

#include "platform/core/Behaviour.h"

namespace ms::characters {

class CameraFollow2D final : public Behaviour {
public:
    Ref<Transform> target;
    Vec2 offset{};             ///< where the view's centre sits relative to the target, world units
    float smoothTime = 0.15f;  ///< seconds; 0 follows at once
    float minX = -1e6f, maxX = 1e6f;
    float minY = -1e6f;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

private:
    Vec2 Goal() const;
};

}  // namespace ms::characters
