#pragma once
// What one camera sees in one frame: the world-to-camera transform, the projection and the viewport.
// Camera space: x right, y up, z forward (the camera looks along its own +z). Pixels: origin at the
// viewport's top-left corner, y down.

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

namespace ms {

struct CameraView {
    Mat4 worldToCamera;
    bool orthographic = true;
    float orthographicSize = 5.0f;  ///< half the visible height, world units
    float fieldOfView = 60.0f;      ///< vertical, degrees
    float aspect = 16.0f / 9.0f;    ///< width over height
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    PixelRect viewport;  ///< in the target's pixels

    Vec3 ToCamera(Vec3 world) const { return worldToCamera.MultiplyPoint(world); }
    /// Camera space to OpenGL's clip space (x, y, z in -1..1 after the divide; near maps to -1, far to 1).
    Mat4 Projection() const;
    /// World space to clip space.
    Mat4 ViewProjection() const { return Projection() * worldToCamera; }
    /// A camera-space point (in front of the camera for perspective) in viewport pixels.
    Vec2 ToPixels(Vec3 cam) const;
    /// A viewport pixel at a depth in front of the camera, back in camera space.
    Vec3 FromPixels(Vec2 pixels, float depth) const;
    /// Whether any part of a camera-space box lies inside the view volume (exact for orthographic views,
    /// a little generous at the corners of perspective ones).
    bool SeesCameraBox(Vec3 min, Vec3 max) const;
    /// The same for a world-space box.
    bool SeesWorldBox(Vec3 min, Vec3 max) const;
    /// A world-space box around the whole view volume, a little wider than it: a box that misses it is
    /// not seen, found with a few comparisons.
    void WorldBoxAround(Vec3& min, Vec3& max) const;
};

}  // namespace ms
