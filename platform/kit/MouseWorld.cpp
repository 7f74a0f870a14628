#include "platform/kit/MouseWorld.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace ms::kit {

std::optional<Vec3> ScreenToWorldOnPlane(const Camera& camera, Vec2 screen) {
    // Two points on the pixel's line of sight (the shake's offset taken out again: it is a pure
    // translation of the view, so every world point it shows is moved by exactly the offset).
    Vec3 nearPoint = camera.ScreenToWorldPoint({screen.x, screen.y, 0.0f}) - camera.viewOffset;
    Vec3 farPoint = camera.ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - camera.viewOffset;
    if (!camera.orthographic) nearPoint = camera.transform().position();
    Vec3 dir = farPoint - nearPoint;
    if (std::abs(dir.z) < 1e-7f) return std::nullopt;
    float t = -nearPoint.z / dir.z;
    if (t < 0.0f && !camera.orthographic) return std::nullopt;
    Vec3 hit = nearPoint + dir * t;
    hit.z = 0.0f;
    if (!IsFinite(hit)) return std::nullopt;
    return hit;
}

Vec3 MouseWorldPosition(Engine& engine) {
    Camera* camera = Camera::Main(engine);
    if (!camera) throw MissingReference("the mouse's world position needs a main camera, and the scene has none");
    if (auto hit = ScreenToWorldOnPlane(*camera, engine.input().mousePosition())) return *hit;
    Vec3 p = camera->transform().position();
    return {p.x, p.y, 0.0f};
}

}  // namespace ms::kit
