/*
 * Converts between vectors and angles in degrees, and draws random directions; AngleOfVector is
 * the base for the whole-degree form.
 */
#include "platform/kit/KitMath.h"

#include <cmath>

#include "platform/core/Direction.h"
#include "platform/core/Random.h"

namespace ms::kit {

float AngleOfVector(Vec3 v) {
    float degrees = AngleDegrees(v.xy());
    // Moves the signed angle into the positive range: -90 becomes 270.
    if (degrees < 0.0f) degrees += 360.0f;
    // A tiny negative angle plus 360 rounds to exactly 360 in floats; the range stays half-open.
    return degrees >= 360.0f ? 0.0f : degrees;
}

int WholeDegreeAngleOfVector(Vec3 v) {
    int whole = static_cast<int>(std::lround(AngleOfVector(v)));
    return whole >= 360 ? whole - 360 : whole;
}

Vec3 VectorFromAngle(float degrees) { return Vec3{FromDegrees(degrees), 0.0f}; }

Vec3 VectorFromAngle(int degrees) { return VectorFromAngle(static_cast<float>(degrees)); }

// The standard 2D rotation: (1, 0) turned by 90 gives (0, 1).
Vec3 RotateAboutZ(Vec3 v, float degrees) {
    float radians = degrees * kDegToRad;
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The draws fill a square, so diagonal directions come up somewhat more often than those along the
// axes.
Vec3 RandomDirectionXY(Random& random) {
    for (;;) {
        float x = random.Range(-1.0f, 1.0f);
        float y = random.Range(-1.0f, 1.0f);
        Vec3 d = Vec3{x, y, 0.0f}.Normalized();
        if (d.x != 0.0f || d.y != 0.0f) return d;
    }
}

}  // namespace ms::kit
