#include "platform/physics3d/CharacterMotor.h"

#include <algorithm>
#include <cmath>

namespace ms {
namespace {

constexpr float kTiny = 1e-5f;

struct Mover {
    const PhysicsWorld3D& world;
    const CharacterSettings& s;
    CapsuleShape3D capsule;
    ColliderId3D self;
    float walkableCos;
    CharacterMove result;
    float footY = 0.0f;  // the capsule's lowest point when the move began

    /// One straight sweep of up to `distance` along unit `dir`: moves as far as it can (keeping the skin)
    /// and returns the hit when something stopped it short.
    std::optional<Hit3D> Sweep(Vec3 dir, float distance) {
        // The sweep looks a skin further, so that a surface already within the skin counts as touched.
        Vec3 from = result.center;
        auto hit = world.SweepCapsule(from, from + dir * (distance + s.skinWidth), capsule, s.mask, self);
        if (!hit || hit->distance - s.skinWidth >= distance) {
            result.center = from + dir * distance;
            return std::nullopt;
        }
        result.center = from + dir * std::max(hit->distance - s.skinWidth, 0.0f);
        return hit;
    }

    bool Walkable(Vec3 normal) const { return normal.y >= walkableCos; }

    void PushOut() {
        for (int i = 0; i < 4; ++i) {
            Vec3 push = world.Depenetration(result.center, capsule, s.mask, self);
            if (push.Length() < kTiny) return;
            result.center += push + push.Normalized() * (s.skinWidth * 0.5f);
        }
    }

    /// Up, then returns how far it rose.
    float Up(float distance) {
        if (distance <= kTiny) return 0.0f;
        float before = result.center.y;
        Sweep({0, 1, 0}, distance);
        return result.center.y - before;
    }

    void Sideways(Vec3 move) {
        const Vec3 wanted = move;
        for (int i = 0; i < std::max(s.maxIterations, 1); ++i) {
            float length = move.Length();
            if (length <= kTiny) return;
            Vec3 dir = move / length;
            Vec3 start = result.center;
            auto hit = Sweep(dir, length);
            if (!hit) return;
            Vec3 left = move - (result.center - start);
            Vec3 n = hit->normal;
            // The edge of a step met at a slant looks walkable; above the step offset it is a wall.
            bool tooHighEdge = hit->point.y > footY + s.stepOffset + 1e-3f && IsEdge(*hit);
            if (Walkable(n) && n.y > 0.0f && !tooHighEdge) {
                // Up a ramp: slide along its surface.
                move = left - n * Dot(left, n);
            } else {
                // A wall (or ground too steep to walk): slide along it without climbing it.
                result.sides = true;
                Vec3 flat = Vec3{n.x, 0.0f, n.z}.Normalized();
                if (flat == Vec3{}) flat = n;
                move = left - flat * Dot(left, flat);
                if (n.y < -0.1f) result.above = true;
            }
            // Sliding back against the wish (a corner) would only jitter.
            if (Dot(move, wanted) <= 0.0f) return;
        }
    }

    /// Whether a contact is an edge or corner rather than a face: the surface just past it faces elsewhere.
    bool IsEdge(const Hit3D& hit) const {
        Vec3 into = -Vec3{hit.normal.x, 0.0f, hit.normal.z}.Normalized();
        auto face = world.RayCast(hit.point + into * 0.02f + Vec3{0, 0.05f, 0}, {0, -1, 0}, 0.1f, s.mask, self);
        return !face || Dot(face->normal, hit.normal) < 0.99f;
    }

    /// The rounded bottom touching the edge of a step meets it at a slant; the ground just past the edge
    /// tells whether the capsule stands on a step or on a steep slope.
    bool StandsOnEdge(const Hit3D& hit) const {
        if (hit.point.y > footY + s.stepOffset + 1e-3f) return false;  // a ledge too high to step onto
        Vec3 into = -Vec3{hit.normal.x, 0.0f, hit.normal.z}.Normalized();
        if (into == Vec3{}) return false;
        auto ground = world.RayCast(hit.point + into * 0.02f + Vec3{0, 0.05f, 0}, {0, -1, 0}, 0.1f, s.mask, self);
        return ground && Walkable(ground->normal);
    }

    void Down(float distance) {
        for (int i = 0; i < 2 && distance > kTiny; ++i) {
            float before = result.center.y;
            auto hit = Sweep({0, -1, 0}, distance);
            distance -= before - result.center.y;
            if (!hit) return;
            if (Walkable(hit->normal) || StandsOnEdge(*hit)) {
                result.below = true;
                result.groundNormal = Walkable(hit->normal) ? hit->normal : Vec3{0, 1, 0};
                return;
            }
            // Too steep to stand on: the rest of the fall slides down along it.
            result.sides = true;
            Vec3 n = hit->normal;
            Vec3 left{0, -distance, 0};
            Sideways(left - n * Dot(left, n));
            return;
        }
    }
};

}  // namespace

CharacterMove MoveCharacter(const PhysicsWorld3D& world, Vec3 center, Vec3 displacement,
                            const CharacterSettings& settings, ColliderId3D self, bool grounded) {
    CapsuleShape3D capsule{std::max(settings.radius, 0.01f), 0.0f};
    capsule.height = std::max(settings.height, 2.0f * capsule.radius);
    Mover m{world,
            settings,
            capsule,
            self,
            std::cos(std::clamp(settings.slopeLimit, 0.0f, 90.0f) * kDegToRad) - 1e-4f,
            CharacterMove{}};
    m.result.center = center;
    if (!IsFinite(center) || !IsFinite(displacement)) return m.result;
    m.PushOut();
    m.footY = m.result.center.y - capsule.height * 0.5f;

    Vec3 sideways{displacement.x, 0.0f, displacement.z};
    float rise = std::max(displacement.y, 0.0f);
    float fall = std::max(-displacement.y, 0.0f);
    float step = grounded && sideways.Length() > kTiny ? std::max(settings.stepOffset, 0.0f) : 0.0f;

    float risen = m.Up(rise + step);
    if (risen + kTiny < rise + step && rise > 0.0f) m.result.above = true;
    m.Sideways(sideways);
    // Down again by the part of the rise that was the step, plus the fall.
    float stepped = std::max(risen - rise, 0.0f);
    m.Down(stepped + fall);
    return m.result;
}

}  // namespace ms
