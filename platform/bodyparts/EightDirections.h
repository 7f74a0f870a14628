#pragma once
// The eight-direction rule, until core math carries it: a vector becomes one of eight directions by the
// nearest 45-degree sector of its angle counter-clockwise from +x; an angle on a border belongs to the
// direction counter-clockwise of it (22.5 degrees is UpRight); the zero vector, or a NaN one, faces down,
// towards the viewer. Same names as core's, so that moving onto it is one include.

#include <cmath>

#include "platform/core/Math.h"

namespace ms {

enum class Direction8 { Right, UpRight, Up, UpLeft, Left, DownLeft, Down, DownRight };
inline constexpr int kDirectionCount = 8;

/// The unit vector of a direction.
inline Vec2 DirectionVector(Direction8 d) {
    static constexpr float kX[kDirectionCount] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr float kY[kDirectionCount] = {0, 1, 1, 1, 0, -1, -1, -1};
    const int k = static_cast<int>(d);
    return Vec2{kX[k], kY[k]}.Normalized();
}

inline Direction8 DirectionOf(Vec2 v) {
    if (v.x == 0.0f && v.y == 0.0f) return Direction8::Down;
    float degrees = std::atan2(v.y, v.x) * kRadToDeg;
    if (!std::isfinite(degrees)) return Direction8::Down;
    if (degrees < 0.0f) degrees += 360.0f;
    return static_cast<Direction8>(static_cast<int>(std::floor((degrees + 22.5f) / 45.0f)) % kDirectionCount);
}

}  // namespace ms
