#include "platform/physics2d/PhysicsWorldImpl.h"

// Shape conversion: our shape descriptions to Box2D's, and the check that keeps a shape Box2D would
// assert on from ever reaching it.

#include <array>
#include <cmath>

namespace ms {

using namespace physics2d_detail;

namespace {

/// At most a polygon's points (and the hull walk's one extra), without the heap: colliders whose shape
/// follows their entity are checked every step.
struct Points {
    std::array<b2Vec2, b2_maxPolygonVertices + 2> v;
    std::size_t n = 0;
    void push_back(b2Vec2 p) {
        if (n < v.size()) v[n++] = p;
    }
    std::size_t size() const { return n; }
    const b2Vec2* begin() const { return v.data(); }
    const b2Vec2* end() const { return v.data() + n; }
    const b2Vec2& operator[](std::size_t i) const { return v[i]; }
    const b2Vec2& back() const { return v[n - 1]; }
};

/// The convex hull Box2D's b2PolygonShape::Set would build (same welding, same gift wrapping), so that a
/// shape that passes our check never reaches Box2D's asserts.
Points WeldedPoints(const std::vector<Vec2>& points) {
    Points unique;
    const float weld = 0.5f * b2_linearSlop;
    for (Vec2 p : points) {
        b2Vec2 v = ToB2(p);
        bool close =
            std::any_of(unique.begin(), unique.end(), [&](b2Vec2 u) { return b2DistanceSquared(u, v) < weld * weld; });
        if (!close) unique.push_back(v);
    }
    return unique;
}

Points GiftWrap(const Points& ps) {
    const int n = static_cast<int>(ps.size());
    int i0 = 0;
    for (int i = 1; i < n; ++i) {
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
    }
    Points hull;
    int ih = i0;
    for (;;) {
        if (static_cast<int>(hull.size()) > n) break;  // cannot happen for finite input; keeps the loop finite
        hull.push_back(ps[ih]);
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - hull.back();
            b2Vec2 v = ps[j] - hull.back();
            float c = b2Cross(r, v);
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) ie = j;
        }
        ih = ie;
        if (ie == i0) break;
    }
    return hull;
}

float PolygonArea(const Points& ps) {
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < ps.size(); ++i) twiceArea += b2Cross(ps[i], ps[(i + 1) % ps.size()]);
    return std::abs(0.5f * twiceArea);
}

}  // namespace

namespace physics2d_detail {

B2Shape MakeShape(const ColliderShape& shape) {
    B2Shape out;
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        out.polygon.SetAsBox(0.5f * box->size.x, 0.5f * box->size.y, ToB2(box->center), ToRadians(box->angle));
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
        out.isCircle = true;
        out.circle.m_radius = circle->radius;
        out.circle.m_p = ToB2(circle->center);
    } else {
        const auto& points = std::get<PolygonShape>(shape).points;
        std::array<b2Vec2, b2_maxPolygonVertices> ps;
        const std::size_t n = std::min(points.size(), ps.size());  // ShapeProblem allows no more
        for (std::size_t i = 0; i < n; ++i) ps[i] = ToB2(points[i]);
        out.polygon.Set(ps.data(), static_cast<int32>(n));
    }
    return out;
}

b2DistanceProxy QueryProxy(const b2Shape* shape) {
    b2DistanceProxy proxy;
    proxy.Set(shape, 0);
    if (shape->GetType() == b2Shape::e_polygon) proxy.m_radius = 0.0f;
    return proxy;
}

}  // namespace physics2d_detail

namespace {

// Box2D works in floats with a fixed contact slop of 0.005: far beyond a hundred thousand units that
// slop is lost to rounding, and its time-of-impact solver asserts (a box 9e18 tall ended the process).
constexpr float kMaxExtent = 1e5f;
constexpr const char* kTooLarge = "sizes and offsets must be at most 100000";

bool Within(Vec2 v, float limit) { return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit; }

}  // namespace

std::string ShapeProblem(const ColliderShape& shape) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        if (!IsFinite(box->size) || !IsFinite(box->center) || !IsFinite(box->angle)) {
            return "box size, centre and angle must be finite";
        }
        if (box->size.x < kMinSize || box->size.y < kMinSize) return "box size must be at least 0.005 on both sides";
        if (!Within(box->size, kMaxExtent) || !Within(box->center, kMaxExtent)) return kTooLarge;
        return {};
    }
    if (const auto* circle = std::get_if<CircleShape>(&shape)) {
        if (!IsFinite(circle->radius) || !IsFinite(circle->center)) return "circle radius and centre must be finite";
        if (circle->radius < 0.5f * kMinSize) return "circle radius must be at least 0.0025";
        if (circle->radius > kMaxExtent || !Within(circle->center, kMaxExtent)) return kTooLarge;
        return {};
    }
    const auto& points = std::get<PolygonShape>(shape).points;
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        return "polygon needs 3 to 8 points";
    }
    for (Vec2 p : points) {
        if (!IsFinite(p)) return "polygon points must be finite";
        if (!Within(p, kMaxExtent)) return kTooLarge;
    }
    Points unique = WeldedPoints(points);
    if (unique.size() < 3) return "polygon points lie too close together";
    Points hull = GiftWrap(unique);
    if (hull.size() < 3 || PolygonArea(hull) < kMinSize * kMinSize) return "polygon has no area";
    if (hull.size() != unique.size()) return "polygon must be convex";
    return {};
}

}  // namespace ms
