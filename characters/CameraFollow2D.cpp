#include "characters/CameraFollow2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms::characters {

void CameraFollow2D::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("offset", offset);
    v.Field("smoothTime", smoothTime);
    v.Field("minX", minX);
    v.Field("maxX", maxX);
    v.Field("minY", minY);
}

Vec2 CameraFollow2D::Goal() const {
    Vec3 p = target->position();
    return {std::clamp(p.x + offset.x, minX, std::max(minX, maxX)), std::max(p.y + offset.y, minY)};
}

void CameraFollow2D::Start() {
    // The first frame already shows the target where it stands, not a glide in from the scene's origin.
    Vec2 goal = Goal();
    Vec3 p = transform().position();
    transform().SetPosition({goal.x, goal.y, p.z});
}

void CameraFollow2D::LateUpdate() {
    // After the frame's movement, so the view never lags a frame behind what it shows.
    Vec2 goal = Goal();
    Vec3 p = transform().position();
    float dt = engine().time().deltaTime();
    float k = smoothTime > 0.0f ? 1.0f - std::exp(-dt / smoothTime) : 1.0f;
    transform().SetPosition({p.x + (goal.x - p.x) * k, p.y + (goal.y - p.y) * k, p.z});
}

}  // namespace ms::characters
