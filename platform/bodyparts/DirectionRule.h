#pragma once
// The rule that turns a direction vector into one of the eight directions: the nearest 45-degree sector of
// the vector's angle counter-clockwise from +x, so each sector spans 22.5 degrees either side of its centre;
// an angle exactly on a border belongs to the sector counter-clockwise of it (22.5 degrees is UpRight).
// Only x and y count. A zero (or non-finite) vector gives Down: the character faces the viewer.

#include <cmath>

#include "platform/bodyparts/Direction.h"

namespace ms::bodyparts {

inline Direction DirectionOf(Vec3 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || (v.x == 0.0f && v.y == 0.0f)) return Direction::Down;
    // In double, so that a vector built from a float angle lands in the sector of that angle.
    double degrees = std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) * 180.0 / 3.14159265358979323846;
    int sector = static_cast<int>(std::floor((degrees + 22.5) / 45.0));
    return static_cast<Direction>(((sector % 8) + 8) % 8);
}

}  // namespace ms::bodyparts
