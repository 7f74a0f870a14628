#pragma once
// A convex polygon collider: 3 to 8 `points` (world units, before the entity's scale, in any winding
// order), shifted by the collider's offset.

#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace ms {

class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    /// The points must form a convex polygon (see ShapeProblem); other lists are refused with a report.
    void SetPoints(std::vector<Vec2> points);

    void Fields(FieldVisitor& v) override;

protected:
    ColliderShape LocalShape() const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace ms
