#pragma once
// Angles in degrees counter-clockwise from +x, and the eight directions of a snapped stick or a body part
// drawn from eight sides. A vector becomes one of the eight by the nearest 45-degree sector of its angle;
// the zero vector faces down, towards the viewer.

#include <cmath>

#include "platform/core/Math.h"

namespace ms {

/// The eight directions in order counter-clockwise from +x, 45 degrees apart.
enum class Direction8 { Right, UpRight, Up, UpLeft, Left, DownLeft, Down, DownRight };
inline constexpr int kDirectionCount = 8;

/// `degrees` wrapped into (-180, 180]; NaN or an infinity gives NaN.
inline float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

/// The angle of `v` in degrees, in [-180, 180]; 0 for the zero vector.
inline float AngleDegrees(Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

/// The unit vector at `degrees`.
inline Vec2 FromDegrees(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

/// The unit vector of a direction, with exact zeros on the axes (a vertical push has x == 0, so it does not
/// turn whoever reads the sign of x).
inline Vec2 DirectionVector(Direction8 d) {
    static constexpr float kX[kDirectionCount] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr float kY[kDirectionCount] = {0, 1, 1, 1, 0, -1, -1, -1};
    const int k = static_cast<int>(d);
    return Vec2{kX[k], kY[k]}.Normalized();
}

/// The angle of a direction in degrees, in (-180, 180]: Right 0, Up 90, Left 180, Down -90.
inline float DirectionAngle(Direction8 d) { return WrapDegrees(45.0f * static_cast<float>(d)); }

/// The direction whose 45-degree sector holds `degrees` (any angle; it is wrapped). A sector runs from
/// 22.5 degrees clockwise of its direction up to, not including, 22.5 degrees counter-clockwise, so an angle
/// on a border belongs to the direction counter-clockwise of it. NaN or an infinity gives Down.
inline Direction8 DirectionOfAngle(float degrees) {
    if (!std::isfinite(degrees)) return Direction8::Down;
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;  // [0, 360]: a tiny negative angle can round up to 360
    const int k = static_cast<int>(std::floor((a + 22.5f) / 45.0f)) % kDirectionCount;
    return static_cast<Direction8>(k);
}

/// The direction nearest to `v` by the sector of its angle; the zero vector (or a NaN one) gives Down.
inline Direction8 DirectionOf(Vec2 v) {
    if (v.x == 0.0f && v.y == 0.0f) return Direction8::Down;
    return DirectionOfAngle(AngleDegrees(v));
}

}  // namespace ms
