/*
 * Describes a circle by radius and offset for the base collider, which refreshes its shape in the
 * world after the radius is set.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <cassert>
#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Physics2D.h"

namespace ms {

void CircleCollider2D::SetRadius(float radius) {
    assert(radius > 0.0f && std::isfinite(radius) && "CircleCollider2D::SetRadius: the radius must be above 0");
    if (!(radius > 0.0f) || !std::isfinite(radius)) return;
    radius_ = radius;
    MarkShapeChanged();
}

void CircleCollider2D::Fields(FieldVisitor& v) {
    float radius = radius_;
    v.Field("radius", radius);
    if (v.IsReading() && radius != radius_) {
        if (radius > 0.0f) {
            SetRadius(radius);
        } else {
            physics2d_detail::ReportField(*this, "radius", "must be above 0; keeps the previous radius");
        }
    }
    Collider2D::Fields(v);
}

// The radius is left unscaled here: BodyShapeInto multiplies it by the longer transformed axis, so
// a world scale of (2, 3) turns 0.5 into 1.5.
ColliderShape CircleCollider2D::LocalShape() const { return CircleShape{.radius = radius_, .center = offset()}; }

}  // namespace ms
