#pragma once
// One frame of walking a path of points in a straight line per leg, shared by the enemies that chase: the
// body plays its move animation towards the current point until it is within the arrival radius, then the
// next point is taken; an empty or finished path plays idle (and a finished one is cleared).

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace ms::characters {

struct PathWalk {
    float speed = 0.0f;          ///< world units per second
    float arrivalRadius = 0.0f;  ///< a point this near is reached
};

/// Walks `transform` along `path` from `index` for `dt` seconds; `Body` has PlayMoveAnim(dir) and PlayIdleAnim().
template <typename Body>
void WalkPath(const PathWalk& walk, Transform& transform, std::vector<Vec3>& path, int& index, float dt, Body& body) {
    if (path.empty()) {
        body.PlayIdleAnim();
        return;
    }
    const Vec3 position = transform.position();
    const Vec3 point = path[static_cast<size_t>(index)];
    if (Distance(position, point) > walk.arrivalRadius) {
        const Vec3 dir = (point - position).Normalized();
        body.PlayMoveAnim(dir);
        transform.SetPosition(position + dir * (walk.speed * dt));
        return;
    }
    ++index;
    if (index >= static_cast<int>(path.size())) {
        path.clear();
        body.PlayIdleAnim();
    }
}

}  // namespace ms::characters
