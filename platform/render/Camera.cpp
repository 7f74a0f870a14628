/*
 * Turns a camera's settings and its entity's pose into the view used for drawing, and converts
 * points between world, screen and viewport space. The conversions build a fresh view on every
 * call, so changes to the fields or the transform show at once. Each view takes its viewport and
 * aspect from the same clamped pixel rectangle, which keeps projection and screen offsets in
 * agreement.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/RenderSystem.h"

namespace ms {

PixelRect Camera::PixelViewport() const {
    int w = system_ ? system_->screenWidth() : engine().config().width;
    int h = system_ ? system_->screenHeight() : engine().config().height;
    Rect r{std::clamp(rect.x, 0.0f, 1.0f), std::clamp(rect.y, 0.0f, 1.0f), 0, 0};
    r.width = std::clamp(rect.width, 0.0f, 1.0f - r.x);
    r.height = std::clamp(rect.height, 0.0f, 1.0f - r.y);
    // Rounds the edges, not the size, so cameras sharing an edge leave no gap or overlap: on 101
    // pixels, a split at 0.5 gives 51 as the end of one and the start of the other.
    int x0 = static_cast<int>(std::lround(r.x * w)), x1 = static_cast<int>(std::lround(r.xMax() * w));
    // rect.y counts from the bottom, pixels from the top.
    int y0 = static_cast<int>(std::lround((1.0f - r.yMax()) * h)), y1 = static_cast<int>(std::lround((1.0f - r.y) * h));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

float Camera::aspect() const {
    PixelRect vp = PixelViewport();
    return vp.height > 0 ? static_cast<float>(vp.width) / static_cast<float>(vp.height) : 1.0f;
}

CameraView Camera::View() const {
    CameraView view;
    // The camera's own scale must not stretch what it sees.
    view.worldToCamera =
        Mat4::TRS(transform().position() + viewOffset, transform().rotation(), {1, 1, 1}).InverseAffine();
    view.orthographic = orthographic;
    view.orthographicSize = orthographicSize;
    // Keeps the angle strictly between 0 and 180 degrees, where the tangent of its half is finite
    // and above zero.
    view.fieldOfView = std::clamp(fieldOfView, 0.01f, 179.0f);
    view.aspect = aspect();
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.viewport = PixelViewport();
    return view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    CameraView view = View();
    Vec3 cam = view.ToCamera(world);
    Vec2 p = view.ToPixels(cam);
    // The projected pixels count from the viewport's corner, so its offset is added here and
    // subtracted again in ScreenToWorldPoint; z stays the camera-space depth which that call
    // needs.
    return {p.x + static_cast<float>(view.viewport.x), p.y + static_cast<float>(view.viewport.y), cam.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    CameraView view = View();
    Vec3 cam = view.FromPixels(
        {screen.x - static_cast<float>(view.viewport.x), screen.y - static_cast<float>(view.viewport.y)}, screen.z);
    return view.worldToCamera.InverseAffine().MultiplyPoint(cam);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    CameraView view = View();
    Vec3 cam = view.ToCamera(world);
    Vec2 p = view.ToPixels(cam);
    // At least 1, so an empty viewport does not divide by zero.
    float w = std::max(view.viewport.width, 1), h = std::max(view.viewport.height, 1);
    // Pixels count down, viewport points up: pixel 150 of 600 gives 0.75.
    return {p.x / w, 1.0f - p.y / h, cam.z};
}

Camera* Camera::Main(Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.Get<RenderSystem>().cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        // A tagged camera wins at once, even after untagged ones; a disabled one was skipped above
        // despite its tag.
        if (c->entity().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::Fields(FieldVisitor& v) {
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("fieldOfView", fieldOfView);
    v.Field("backgroundColor", backgroundColor);
    v.Field("clearFlags", clearFlags);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("depth", depth);
    // The visitor gets copies, so rect must be rebuilt from them afterwards or values it writes
    // would be lost.
    Vec2 position{rect.x, rect.y}, size{rect.width, rect.height};
    v.Field("rectPosition", position);
    v.Field("rectSize", size);
    rect = {position.x, position.y, size.x, size.y};
    v.Field("viewOffset", viewOffset);
}

void Camera::OnCreate() { system_.Register(*this); }

void Camera::OnDestroy() { system_.Unregister(*this); }

}  // namespace ms
