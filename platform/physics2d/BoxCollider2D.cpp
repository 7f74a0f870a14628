/*
 * Holds a box's size and hands it with the offset to the base collider; setting the size marks the
 * shape for rebuilding.
 */
#include "platform/physics2d/BoxCollider2D.h"

#include <cassert>

#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Physics2D.h"

namespace ms {

void BoxCollider2D::SetSize(Vec2 size) {
    assert(IsFinite(size) && size.x > 0.0f && size.y > 0.0f && "BoxCollider2D::SetSize: both sides must be above 0");
    if (!IsFinite(size) || !(size.x > 0.0f) || !(size.y > 0.0f)) return;
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    // Read into a copy, so that a zero or negative side is reported and the old size stays,
    // without reaching SetSize's assert.
    Vec2 size = size_;
    v.Field("size", size);
    if (v.IsReading() && size != size_) {
        if (size.x > 0.0f && size.y > 0.0f) {
            SetSize(size);
        } else {
            physics2d_detail::ReportField(*this, "size", "both sides must be above 0; keeps the previous size");
        }
    }
    Collider2D::Fields(v);
}

ColliderShape BoxCollider2D::LocalShape() const { return BoxShape{.size = size_, .center = offset()}; }

}  // namespace ms
