#pragma once
// Where the mouse pointer points in the world: the point on the plane z = 0 under the pointer, seen
// through the main camera, orthographic or perspective. A camera shake does not move it, so aim stays
// steady while the picture shakes.

#include <optional>

#include "platform/core/Math.h"

namespace ms {

class Camera;
class Engine;

namespace kit {

/// The point on z = 0 under a screen point (pixels, origin top-left) seen through `camera`; nothing
/// when the camera's line through that pixel runs parallel to the plane or meets it behind the camera.
std::optional<Vec3> ScreenToWorldOnPlane(const Camera& camera, Vec2 screen);
/// The point on z = 0 under the mouse through the main camera. Throws MissingReference without a main
/// camera; when the pointer's line misses the plane, the point on the camera's axis at z = 0 in x-y.
Vec3 MouseWorldPosition(Engine& engine);

}  // namespace kit
}  // namespace ms
