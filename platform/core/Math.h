/*
 * Plain value types with their arithmetic, all inline and without shared state. Angles enter
 * through Quat::FromEuler, Mat4::TRS turns a rotation with a position and a scale into a matrix,
 * and InverseAffine undoes such a matrix. In products of rotations or matrices the right-hand one
 * acts first, so the order of factors matters. Where a length or determinant is too close to zero
 * to divide by, the functions return a fixed result instead.
 */
#pragma once
// Value types shared by every module: vectors in world units, rotations from Euler angles in degrees,
// RGBA colours with components from 0 to 1.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ms {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero: dividing by it gives infinities or NaN, so test first or use
    // Normalized.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, without a tolerance, and a vector holding NaN is not equal even to itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; compare it with the square of the
    // limit.
    constexpr float LengthSquared() const { return x * x + y * y; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vec2 Normalized() const {
        float len = Length();
        // Anything no longer than 0.00001 counts as zero, so the result has length 1 or 0: {3, 4}
        // gives {0.6, 0.8}.
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is wanted and lands at z = 0. The way
    // back drops z and has to be asked for with xy().
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float len = Length();
        return len > 1e-5f ? Vec3{x / len, y / len, z / len} : Vec3{};
    }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
// Multiplies component by component; there is no operator for it, so that it is not mistaken for
// Dot or Cross.
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Swapping the arguments flips the sign: X cross Y is +Z, Y cross X is -Z.
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

/// Unit quaternion. Euler angles are in degrees and compose as Z, then X, then Y (roll, pitch, yaw), so that
/// a 2D rotation is a rotation about Z alone.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // A quaternion holds the sine and cosine of half the angle: 90 degrees about Z gives z and w
    // of about 0.7071. The axis may have any length but zero, since a zero axis leaves only w and
    // the result is no longer a unit quaternion.
    static Quat AxisAngle(Vec3 axis, float degrees) {
        float half = degrees * kDegToRad * 0.5f;
        float s = std::sin(half);
        Vec3 a = axis.Normalized();
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }
    static Quat FromEuler(Vec3 degrees) {
        // The rightmost factor acts first, which gives the order Z, X, Y. With only Z set, the
        // other two are identities.
        return AxisAngle({0, 1, 0}, degrees.y) * AxisAngle({1, 0, 0}, degrees.x) * AxisAngle({0, 0, 1}, degrees.z);
    }
    /// Euler angles in degrees, each in [0, 360), the inverse of FromEuler.
    Vec3 ToEuler() const {
        auto wrap = [](float d) {
            // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
            d = std::fmod(d, 360.0f);
            if (d < 0.0f) d += 360.0f;
            // A tiny negative angle plus 360 rounds to exactly 360 in a float; this turns it into
            // 0 and keeps the range half open.
            return d >= 360.0f ? 0.0f : d;
        };
        // Rounding can push the value slightly past 1, where asin would give NaN.
        float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
        // The asin lies between -90 and 90 degrees, so a steeper pitch comes back as other angles
        // for the same rotation: {120, 0, 0} gives about {60, 180, 180}.
        float ex = std::asin(sinX);
        float ey, ez;
        if (std::abs(sinX) < 0.9999f) {
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        } else {  // gimbal lock: fold the roll into the yaw
            // Within about 0.8 degrees of a pitch of 90 up or down, yaw and roll turn about the
            // same axis and only their combination is known. At pitch 90, yaw 30 with roll 10
            // comes back as yaw 20 with roll 0.
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            ez = 0.0f;
        }
        return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
    }
    // The product turns by o first, then by this one. It is not normalised again, so rounding
    // errors add up over long chains.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // The product q v q⁻¹ written as two cross products, which holds only for a unit quaternion.
    // For 90 degrees about Z and v = {1, 0, 0}, t is about {0, 1.414, 0}; the sum is {1, 1, 0} +
    // {-1, 0, 0} = {0, 1, 0}.
    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    // Negating the vector part gives the inverse only because the length is 1.
    Quat Inverse() const { return {-x, -y, -z, w}; }
};

/// Column-major 4x4 affine matrix (m[column][row]).
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    // Scales first, then rotates, then moves. Each of the first three columns is where an axis
    // ends up, times its scale; the fourth is the position. The bottom row keeps 0 0 0 1 from the
    // default matrix.
    static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s) {
        Mat4 out;
        Vec3 cx = r.Rotate({1, 0, 0}) * s.x;
        Vec3 cy = r.Rotate({0, 1, 0}) * s.y;
        Vec3 cz = r.Rotate({0, 0, 1}) * s.z;
        out.m[0][0] = cx.x;
        out.m[0][1] = cx.y;
        out.m[0][2] = cx.z;
        out.m[1][0] = cy.x;
        out.m[1][1] = cy.y;
        out.m[1][2] = cy.z;
        out.m[2][0] = cz.x;
        out.m[2][1] = cz.y;
        out.m[2][2] = cz.z;
        out.m[3][0] = t.x;
        out.m[3][1] = t.y;
        out.m[3][2] = t.z;
        return out;
    }
    // Applying the product equals applying o first and then this matrix.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r.m[c][row] =
                    m[0][row] * o.m[c][0] + m[1][row] * o.m[c][1] + m[2][row] * o.m[c][2] + m[3][row] * o.m[c][3];
        return r;
    }
    // Includes the translation and does not divide by w, so it suits affine matrices, not
    // perspective ones.
    Vec3 MultiplyPoint(Vec3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    // Leaves out the translation, as suits directions and offsets; scale still changes the length.
    Vec3 MultiplyVector(Vec3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
    /// Inverse of an affine matrix (the last row is 0 0 0 1); a singular matrix gives the identity.
    Mat4 InverseAffine() const {
        // The upper 3x3 part read row by row, so a, b, c come from three different columns of m.
        float a = m[0][0], b = m[1][0], c = m[2][0];
        float d = m[0][1], e = m[1][1], f = m[2][1];
        float g = m[0][2], h = m[1][2], i = m[2][2];
        float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        // For a TRS matrix the determinant is the product of the three scales, so small scales
        // count as singular too: 0.00001 on each axis gives 1e-15 and the identity comes back.
        if (std::abs(det) < 1e-12f) return Mat4{};
        float inv = 1.0f / det;
        Mat4 r;
        // The 3x3 inverse is the transposed matrix of cofactors divided by the determinant.
        r.m[0][0] = (e * i - f * h) * inv;
        r.m[1][0] = (c * h - b * i) * inv;
        r.m[2][0] = (b * f - c * e) * inv;
        r.m[0][1] = (f * g - d * i) * inv;
        r.m[1][1] = (a * i - c * g) * inv;
        r.m[2][1] = (c * d - a * f) * inv;
        r.m[0][2] = (d * h - e * g) * inv;
        r.m[1][2] = (b * g - a * h) * inv;
        r.m[2][2] = (a * e - b * d) * inv;
        Vec3 t{m[3][0], m[3][1], m[3][2]};
        // Undoing p → A p + t means A⁻¹ p - A⁻¹ t, so the new translation is the old one through
        // the inverse, negated. With scale 2 and x = 10, the inverse has scale 0.5 and x = -5.
        Vec3 it = r.MultiplyVector(t);
        r.m[3][0] = -it.x;
        r.m[3][1] = -it.y;
        r.m[3][2] = -it.z;
        return r;
    }
};

// The default is opaque white, which leaves a colour unchanged when multiplied with it.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges belong to the rectangle, so a point on a shared edge is in both neighbours. A
    // negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        // Touching counts as overlapping: {0, 0, 10, 10} and {10, 0, 5, 5} share the edge x = 10
        // and give true.
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// `v`, or the int nearest to it where it lies past the int range.
constexpr int ClampToInt(long long v) {
    // Clamped while still 64 bits wide, because narrowing first would already have lost the value.
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
/// a + b and a − b taken in 64 bits, so that amounts from scene data stop at the int range instead of
/// overflowing into undefined behaviour.
constexpr int SaturatedAdd(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }
// SaturatedSubtract(0, -2147483648) gives 2147483647, where the plain int subtraction would
// overflow.
constexpr int SaturatedSubtract(int a, int b) { return ClampToInt(static_cast<long long>(a) - b); }

// NaN fails both comparisons and comes back as NaN.
constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// t is not limited to 0 to 1: Lerp(2, 6, 1.5) gives 8. Use Clamp01 on t first where overshooting
// is unwanted.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
/// Moves `current` towards `target` by at most `maxDelta`, landing exactly on the target.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Length();
    // Returning the target itself avoids rounding short of it, and the test for 0 prevents a
    // division by zero when maxDelta is negative. From 0 towards 10 by 3 gives 3; from 9 it gives
    // 10.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace ms
