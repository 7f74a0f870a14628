#pragma once
// A demo behaviour: walks its entity back and forth along x between two bounds, turning it round (a
// rotation of 180 degrees about y, as the game's walkers turn) at each end.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms {

class SkeletonPatrol : public Behaviour {
public:
    float speed = 0.8f;  ///< world units per second
    float minX = -2.0f;
    float maxX = 2.0f;

    void Fields(FieldVisitor& v) override;
    void Update() override;

private:
    float direction_ = 1.0f;
};

}  // namespace ms
