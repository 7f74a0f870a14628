// The 3D world's queries: ray casts, capsule sweeps and the overlap push-out that the character
// controller relies on.

#include <algorithm>
#include <cmath>

#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/PhysicsWorld3DImpl.h"

namespace ms {

using namespace physics3d_detail;

namespace {

// Past this a float hit fraction no longer places a point to a hundredth of a unit.
constexpr float kLongestQuery = 100000.0f;

// Filter shared by the sweep and overlap callbacks. It tests the slot's own layer against the
// query's mask, not the group and mask Bullet holds. `id` must not be null, since the last line
// reads what SlotOf stored there.
bool Accepts(const PhysicsWorld3D::Impl& impl, const btBroadphaseProxy* proxy, LayerMask mask, ColliderId3D ignore,
             ColliderId3D* id) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Slot* slot = impl.SlotOf(object, id);
    if (!slot || !slot->enabled) return false;
    if ((LayerBit(slot->layer) & mask) == 0) return false;
    return !(*id == ignore);
}

/// Where a ray from `origin` along unit `dir` leaves the box [lo, hi]; negative when the box is behind.
float ExitDistance(Vec3 origin, Vec3 dir, Vec3 lo, Vec3 hi) {
    float exit = kLongestQuery;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    const float a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this axis meets neither of its planes, and dividing by so small a
        // number would be useless.
        if (std::abs(d[i]) < 1e-12f) continue;
        // The far plane is the one the ray heads for. From x = 0 along +x, a box from 2 to 10
        // gives 10, and a box from -10 to -2 gives -2, which the caller takes as a miss. The
        // result is just an upper bound: nothing here checks that the ray really crosses the box.
        float t = ((d[i] > 0.0f ? b[i] : a[i]) - o[i]) / d[i];
        exit = std::min(exit, t);
    }
    return exit;
}

// Exact ray tests of the solid shapes in their own frame; `t` is the distance along the unit ray. A ray
// that starts inside a shape passes out of it (a camera inside its own character's capsule).
bool RayBox(Vec3 o, Vec3 d, Vec3 half, float& t, Vec3& normal) {
    // Each axis limits the ray to the stretch between two faces; the ray is in the box from the
    // latest entry to the earliest exit. With half sizes of 1, a ray from (-3, 0, 0) along +x
    // enters at (-1 + 3) / 1 = 2 and leaves at 4, with the normal (-1, 0, 0).
    float enter = -1e30f, exit = 1e30f;
    int axis = -1;
    const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z}, hh[3] = {half.x, half.y, half.z};
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dd[i]) < 1e-12f) {
            // Parallel to these faces and outside them, the ray can never get in; between them,
            // the axis sets no limit.
            if (std::abs(oo[i]) > hh[i]) return false;
            continue;
        }
        float a = (-hh[i] - oo[i]) / dd[i], b = (hh[i] - oo[i]) / dd[i];
        float s = -1.0f;  // entering through the face on the negative side
        if (a > b) {
            std::swap(a, b);
            s = 1.0f;
        }
        if (a > enter) {
            enter = a;
            axis = i;
            sign = s;
        }
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    // A negative entry means that the ray starts inside the box or that the box lies behind it.
    // `axis` stays -1 when the direction is near zero on all three axes.
    if (axis < 0 || enter < 0.0f) return false;
    t = enter;
    normal = {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
    return true;
}

bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    Vec3 m = o - c;
    // With a unit direction the hit solves t*t + 2*b*t + cc = 0, and the smaller root is the
    // entry. Five units in front of a sphere of radius 1, b = -5 and cc = 24, so disc = 1 and t =
    // 5 - 1 = 4.
    float b = Dot(m, d), cc = Dot(m, m) - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    float disc = b * b - cc;
    // With the start outside, a positive b means the ray heads away from the centre; a negative
    // discriminant means it passes by.
    if (b > 0.0f || disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool RayCapsule(Vec3 o, Vec3 d, float half, float r, float& t, Vec3& normal) {
    // The side (a cylinder about y), then the two caps; the nearest hit wins.
    float best = 1e30f;
    // The same quadratic as for a sphere, but in the xz plane. `a` is kept because the direction
    // without its y part is no longer of unit length.
    float a = d.x * d.x + d.z * d.z, b = o.x * d.x + o.z * d.z, c = o.x * o.x + o.z * o.z - r * r;
    if (c <= 0.0f && std::abs(o.y) <= half) return false;  // inside the side
    // A ray along the capsule's axis cannot enter through the side, so just the caps are tried.
    if (a > 1e-12f) {
        float disc = b * b - a * c;
        if (disc >= 0.0f) {
            float s = (-b - std::sqrt(disc)) / a;
            // Beyond the straight part the endless cylinder is not the capsule's surface, so such
            // a hit is left to the caps.
            if (s >= 0.0f && std::abs(o.y + d.y * s) <= half) {
                best = s;
                Vec3 p = o + d * s;
                normal = Vec3{p.x, 0.0f, p.z}.Normalized();
            }
        }
    }
    for (float cy : {-half, half}) {
        Vec3 cap{0, cy, 0};
        if ((o - cap).Length() <= r) return false;  // inside a cap
        float s;
        if (RaySphere(o, d, cap, r, s) && s < best) {
            Vec3 p = o + d * s;
            if ((cy > 0.0f) == (p.y >= cy) || p.y == cy) {
                best = s;
                normal = (p - cap).Normalized();
            }
        }
    }
    if (best >= 1e30f) return false;
    t = best;
    return true;
}

/// The exact distance along the unit ray at which it enters the collider (at most `limit`), else false;
/// `normal` in world space.
bool RayAgainst(const Slot& slot, Vec3 origin, Vec3 dir, float limit, float& t, Vec3& normal) {
    const btTransform& pose = slot.body->getWorldTransform();
    if (std::holds_alternative<MeshShape3D>(slot.shape)) {
        // A mesh has no closed formula here, so Bullet tests its triangles. It returns a fraction
        // of the segment, which `limit` turns into a distance: 0.25 of 40 is 10.
        btVector3 from = ToBt(origin), to = ToBt(origin + dir * limit);
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(a, b, slot.body.get(), slot.btShape.get(), pose, result);
        if (!result.hasHit()) return false;
        t = result.m_closestHitFraction * limit;
        normal = FromBt(result.m_hitNormalWorld).Normalized();
        return true;
    }
    // The solid shapes are tested in the collider's frame. The pose only rotates and moves, so the
    // transposed basis is its inverse rotation, the direction keeps unit length, and `t` is the
    // same distance in both frames.
    Vec3 o = FromBt(pose.invXform(ToBt(origin)));
    Vec3 d = FromBt(pose.getBasis().transpose() * ToBt(dir));
    Vec3 n;
    bool hit = false;
    if (auto* box = std::get_if<BoxShape3D>(&slot.shape)) {
        hit = RayBox(o, d, box->size * 0.5f, t, n);
    } else if (auto* sphere = std::get_if<SphereShape3D>(&slot.shape)) {
        hit = RaySphere(o, d, {}, sphere->radius, t);
        if (hit) n = (o + d * t).Normalized();
    } else if (auto* capsule = std::get_if<CapsuleShape3D>(&slot.shape)) {
        // Half the distance between the cap centres: height 4 and radius 1 give 1. The clamp stops
        // rounding from making it negative.
        hit = RayCapsule(o, d, std::max(capsule->height * 0.5f - capsule->radius, 0.0f), capsule->radius, t, n);
    }
    // The solid tests know no limit, so hits that are too far are dropped here.
    if (!hit || t > limit) return false;
    normal = FromBt(pose.getBasis() * ToBt(n));
    return true;
}

// Keeps the nearest surface that stops the capsule; Bullet's base class stores the fraction,
// point, normal and object.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const PhysicsWorld3D::Impl& impl, btVector3 from, btVector3 to, LayerMask mask, ColliderId3D ignore)
        : ClosestConvexResultCallback(from, to), impl(impl), mask(mask), ignore(ignore), direction((to - from)) {
        // Normalizing a zero vector would divide by zero.
        if (direction.length2() > 0) direction.normalize();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderId3D id;
        return Accepts(impl, proxy, mask, ignore, &id);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Bullet gives the normal either in world space or in the hit object's frame, and it must
        // be in world space before it is compared with the direction.
        btVector3 n = normalInWorldSpace
                          ? result.m_hitNormalLocal
                          : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the capsule moves away from or along (a floor under a sideways move) does not stop it.
        if (n.dot(direction) > -1e-3f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const PhysicsWorld3D::Impl& impl;
    LayerMask mask;
    ColliderId3D ignore;
    btVector3 direction;
};

// Remembers the push for the deepest overlap only; pushes from several contacts are not added up.
struct PushOutCallback : btCollisionWorld::ContactResultCallback {
    PushOutCallback(const PhysicsWorld3D::Impl& impl, const btCollisionObject* probe, LayerMask mask,
                    ColliderId3D ignore)
        : impl(impl), probe(probe), mask(mask), ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderId3D id;
        return Accepts(impl, proxy, mask, ignore, &id);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports overlap as a negative distance: -0.2 is a depth of 0.2. As `deepest`
        // starts at 0, contacts that are merely close give no push.
        float depth = -point.getDistance();
        if (depth <= deepest) return 0;
        // The normal lies on b and points at a: it pushes a (the probe) out, or b out of a.
        btVector3 n = point.m_normalWorldOnB;
        if (a->getCollisionObject() != probe) n = -n;
        deepest = depth;
        push = FromBt(n) * depth;
        return 0;
    }
    const PhysicsWorld3D::Impl& impl;
    const btCollisionObject* probe;
    LayerMask mask;
    ColliderId3D ignore;
    float deepest = 0.0f;
    Vec3 push{};
};

}  // namespace

bool PhysicsWorld3D::Contains(ColliderId3D id, Vec3 point) const {
    const Slot* s = impl_->Find(id);
    if (!s) return false;
    Vec3 p = FromBt(s->body->getWorldTransform().invXform(ToBt(point)));
    if (auto* box = std::get_if<BoxShape3D>(&s->shape))
        return std::abs(p.x) <= box->size.x * 0.5f && std::abs(p.y) <= box->size.y * 0.5f &&
               std::abs(p.z) <= box->size.z * 0.5f;
    if (auto* sphere = std::get_if<SphereShape3D>(&s->shape)) return p.Length() <= sphere->radius;
    if (auto* capsule = std::get_if<CapsuleShape3D>(&s->shape)) {
        float half = std::max(capsule->height * 0.5f - capsule->radius, 0.0f);
        // The nearest point on the segment between the cap centres; the point is inside when it is
        // within the radius of it.
        Vec3 axis{0, std::clamp(p.y, -half, half), 0};
        return Distance(p, axis) <= capsule->radius;
    }
    // A mesh is a surface without volume, so it contains no point.
    return false;
}

std::optional<Hit3D> PhysicsWorld3D::RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                             ColliderId3D ignore) const {
    Vec3 dir = direction.Normalized();
    // Writing the test as !(maxDistance > 0) also turns away NaN.
    if (!IsFinite(origin) || dir == Vec3{} || !(maxDistance > 0.0f) || impl_->live == 0) return std::nullopt;
    // An unlimited ray ends where the world's colliders end; a float fraction of a longer segment
    // would place the hit point poorly.
    btVector3 lo, hi;
    impl_->broadphase.getBroadphaseAabb(lo, hi);
    float exit = ExitDistance(origin, dir, FromBt(lo), FromBt(hi));
    if (exit < 0.0f) return std::nullopt;
    // The extra unit keeps surfaces at the very edge of the bounds within reach. With the bounds
    // left at 50, an unlimited ray gets 51, and one limited to 20 keeps 20.
    float length = std::min({maxDistance, exit + 1.0f, kLongestQuery});
    // Must come before the grid and the movers are used: colliders may have been added, removed or
    // moved since they were last built.
    impl_->RefreshQueryData();
    Hit3D best;
    bool found = false;
    // Returns the hit distance, or -1 for a miss or a filtered collider, and records the nearest
    // hit in `best` as it goes.
    auto test = [&](std::uint32_t index, float limit) -> float {
        const Slot& slot = impl_->slots[index];
        if (!slot.live || !slot.enabled || (LayerBit(slot.layer) & mask) == 0) return -1.0f;
        if (index == ignore.index && slot.generation == ignore.generation) return -1.0f;
        float t;
        Vec3 n;
        if (!RayAgainst(slot, origin, dir, limit, t, n)) return -1.0f;
        if (!found || t < best.distance) {
            found = true;
            best = {origin + dir * t, n, t, {index, slot.generation}};
        }
        return t;
    };
    // Walk asks for this output, but the answer is taken from `best`, which also covers the
    // movers.
    std::uint32_t nearest = 0;
    impl_->staticGrid.Walk(origin, dir, length, test, nearest);
    // The movers come after the static colliders, so a static hit already shortens the ray for
    // them.
    for (std::uint32_t index : impl_->movers) test(index, found ? best.distance : length);
    if (!found) return std::nullopt;
    Hit3D hit = best;
    if (Dot(hit.normal, dir) > 0.0f) hit.normal = -hit.normal;  // the back of a mesh triangle
    return hit;
}

// Moves an upright capsule's centre from `from` to `to`. The returned distance is how far the
// centre travels before it is stopped: a fraction of 0.5 on a move of 3 gives 1.5.
std::optional<Hit3D> PhysicsWorld3D::SweepCapsule(Vec3 from, Vec3 to, const CapsuleShape3D& capsule, LayerMask mask,
                                                  ColliderId3D ignore) const {
    if (!IsFinite(from) || !IsFinite(to) || !ShapeProblem3D(capsule).empty()) return std::nullopt;
    float length = Distance(from, to);
    // So short a move has no usable direction, so it reports no hit.
    if (length < 1e-6f) return std::nullopt;
    auto shape = MakeCapsule(capsule);
    btTransform start(btQuaternion::getIdentity(), ToBt(from)), end(btQuaternion::getIdentity(), ToBt(to));
    SweepCallback callback(*impl_, start.getOrigin(), end.getOrigin(), mask, ignore);
    impl_->world.convexSweepTest(shape.get(), start, end, callback);
    if (!callback.hasHit()) return std::nullopt;
    Hit3D hit;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld).Normalized();
    hit.distance = callback.m_closestHitFraction * length;
    impl_->SlotOf(callback.m_hitCollisionObject, &hit.collider);
    return hit;
}

// Returns the move that resolves the deepest overlap, or zero when there is none. In a corner,
// where several colliders overlap the capsule, one call may not free it from all of them.
Vec3 PhysicsWorld3D::Depenetration(Vec3 center, const CapsuleShape3D& capsule, LayerMask mask,
                                   ColliderId3D ignore) const {
    if (!IsFinite(center) || !ShapeProblem3D(capsule).empty()) return {};
    auto shape = MakeCapsule(capsule);
    // The probe is never added to the world; it and its shape only have to outlive the contactTest
    // call.
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    PushOutCallback callback(*impl_, &probe, mask, ignore);
    impl_->world.contactTest(&probe, callback);
    return callback.push;
}

}  // namespace ms
