#include "characters/StayInArea.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"

namespace ms::characters {

void StayInArea::Fields(FieldVisitor& v) {
    v.Field("areaMin", areaMin);
    v.Field("areaMax", areaMax);
}

void StayInArea::LateUpdate() {
    Vec3 p = transform().position();
    Vec3 inside{std::clamp(p.x, areaMin.x, areaMax.x), std::clamp(p.y, areaMin.y, areaMax.y), p.z};
    if (inside.x != p.x || inside.y != p.y) transform().SetPosition(inside);
}

}  // namespace ms::characters
