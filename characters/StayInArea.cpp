/*
 * Clamps a transform to a rectangle, either every frame as a behaviour or on demand through the
 * free function.
 */
#include "characters/StayInArea.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"

namespace ms::characters {

void StayInArea::Fields(FieldVisitor& v) {
    v.Field("areaMin", areaMin);
    v.Field("areaMax", areaMax);
}

void StayInArea::LateUpdate() { KeepInArea(transform(), areaMin, areaMax); }

void KeepInArea(Transform& t, Vec2 areaMin, Vec2 areaMax) {
    Vec3 p = t.position();
    // areaMin must not exceed areaMax on either axis, because std::clamp is undefined then.
    Vec3 inside{std::clamp(p.x, areaMin.x, areaMax.x), std::clamp(p.y, areaMin.y, areaMax.y), p.z};
    if (inside.x != p.x || inside.y != p.y) t.SetPosition(inside);
}

}  // namespace ms::characters
