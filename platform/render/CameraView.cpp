#include "platform/render/CameraView.h"

#include <algorithm>
#include <cmath>

namespace ms {
namespace {
float HalfHeightPerDepth(const CameraView& v) { return std::tan(v.fieldOfView * 0.5f * kDegToRad); }
}  // namespace

Mat4 CameraView::Projection() const {
    Mat4 p;
    const float n = std::max(nearClip, 1e-4f), f = std::max(farClip, n + 1e-3f);
    if (orthographic) {
        p.m[0][0] = 1.0f / (orthographicSize * aspect);
        p.m[1][1] = 1.0f / orthographicSize;
        p.m[2][2] = 2.0f / (f - n);
        p.m[3][2] = -(f + n) / (f - n);
        return p;
    }
    // The camera looks along +z, so w is z itself (no sign flip as in right-handed cameras).
    const float t = HalfHeightPerDepth(*this);
    p.m[0][0] = 1.0f / (t * aspect);
    p.m[1][1] = 1.0f / t;
    p.m[2][2] = (f + n) / (f - n);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -2.0f * f * n / (f - n);
    p.m[3][3] = 0.0f;
    return p;
}

Vec2 CameraView::ToPixels(Vec3 cam) const {
    float nx, ny;
    if (orthographic) {
        nx = cam.x / (orthographicSize * aspect);
        ny = cam.y / orthographicSize;
    } else {
        float h = std::max(cam.z, 1e-6f) * HalfHeightPerDepth(*this);
        nx = cam.x / (h * aspect);
        ny = cam.y / h;
    }
    return {(nx * 0.5f + 0.5f) * static_cast<float>(viewport.width),
            (0.5f - ny * 0.5f) * static_cast<float>(viewport.height)};
}

Vec3 CameraView::FromPixels(Vec2 pixels, float depth) const {
    float nx = viewport.width > 0 ? pixels.x / static_cast<float>(viewport.width) * 2.0f - 1.0f : 0.0f;
    float ny = viewport.height > 0 ? 1.0f - pixels.y / static_cast<float>(viewport.height) * 2.0f : 0.0f;
    if (orthographic) return {nx * orthographicSize * aspect, ny * orthographicSize, depth};
    float h = depth * HalfHeightPerDepth(*this);
    return {nx * h * aspect, ny * h, depth};
}

bool CameraView::SeesCameraBox(Vec3 min, Vec3 max) const {
    if (max.z < nearClip || min.z > farClip) return false;
    if (orthographic) {
        float halfW = orthographicSize * aspect;
        return max.x >= -halfW && min.x <= halfW && max.y >= -orthographicSize && min.y <= orthographicSize;
    }
    // Each side plane of the frustum, e.g. the right one x <= z * t * aspect, tested at the box corner
    // that reaches furthest past it.
    float t = HalfHeightPerDepth(*this);
    float tx = t * aspect;
    if (min.x - max.z * tx > 0.0f) return false;
    if (-max.x - max.z * tx > 0.0f) return false;
    if (min.y - max.z * t > 0.0f) return false;
    if (-max.y - max.z * t > 0.0f) return false;
    return true;
}

void CameraView::WorldBoxAround(Vec3& min, Vec3& max) const {
    const Mat4 toWorld = worldToCamera.InverseAffine();
    const float n = std::max(nearClip, 0.0f), f = std::max(farClip, n);
    // The volume's corners: a box for orthographic views, a cut pyramid for perspective ones.
    const float t = orthographic ? 0.0f : HalfHeightPerDepth(*this);
    for (int i = 0; i < 8; ++i) {
        const float z = (i & 4) ? f : n;
        const float halfH = orthographic ? orthographicSize : z * t;
        const float halfW = halfH * aspect;
        Vec3 c = toWorld.MultiplyPoint({(i & 1) ? halfW : -halfW, (i & 2) ? halfH : -halfH, z});
        if (i == 0) min = max = c;
        min = {std::min(min.x, c.x), std::min(min.y, c.y), std::min(min.z, c.z)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y), std::max(max.z, c.z)};
    }
    // Wider by far more than the rounding of the corners, or of the camera-space test it stands for.
    const Vec3 margin = (max - min) * 1e-3f + Vec3{1e-2f, 1e-2f, 1e-2f};
    min = min - margin;
    max = max + margin;
}

bool CameraView::SeesWorldBox(Vec3 min, Vec3 max) const {
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        Vec3 c = ToCamera(corner);
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return SeesCameraBox(lo, hi);
}

}  // namespace ms
