/*
 * Lets a new point list reach points_ only after ShapeProblem finds nothing wrong with it, whether
 * it comes from code or from field data. LocalShape then adds the offset to a copy, so the stored
 * points stay free of it.
 */
#include "platform/physics2d/PolygonCollider2D.h"

#include <cassert>

#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Physics2D.h"

namespace ms {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    std::string problem = ShapeProblem(PolygonShape{points});
    assert(problem.empty() && "PolygonCollider2D::SetPoints: the points must form a convex polygon of 3 to 8");
    if (!problem.empty()) return;
    points_ = std::move(points);
    MarkShapeChanged();
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
    // The visitor works on a copy, so a bad list that was read is reported here and never reaches
    // the assert in SetPoints.
    std::vector<Vec2> points = points_;
    v.Field("points", points);
    if (v.IsReading() && points != points_) {
        std::string problem = ShapeProblem(PolygonShape{points});
        if (problem.empty()) {
            SetPoints(std::move(points));
        } else {
            physics2d_detail::ReportField(*this, "points", problem + "; keeps the previous points");
        }
    }
    Collider2D::Fields(v);
}

ColliderShape PolygonCollider2D::LocalShape() const {
    PolygonShape shape{points_};
    for (Vec2& p : shape.points) p += offset();
    return shape;
}

}  // namespace ms
