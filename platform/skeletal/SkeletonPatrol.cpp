/*
 * Steps the entity along x by speed times frame time and turns its heading at a bound.
 */
#include "platform/skeletal/SkeletonPatrol.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace ms {

void SkeletonPatrol::Fields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("minX", minX);
    v.Field("maxX", maxX);
}

void SkeletonPatrol::Update() {
    Vec3 p = transform().position();
    p.x += direction_ * speed * engine().time().deltaTime();
    // Heading is tested with the bound, so a walker past maxX already heading back isn't flipped
    // again.
    if ((direction_ > 0 && p.x >= maxX) || (direction_ < 0 && p.x <= minX)) direction_ = -direction_;
    transform().SetPosition(p);
    transform().SetEulerAngles({0, direction_ > 0 ? 0.0f : 180.0f, 0});
}

}  // namespace ms
