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
        if (std::abs(d[i]) < 1e-12f) continue;
        float t = ((d[i] > 0.0f ? b[i] : a[i]) - o[i]) / d[i];
        exit = std::min(exit, t);
    }
    return exit;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const PhysicsWorld3D& world, const PhysicsWorld3D::Impl& impl, btVector3 from, btVector3 to,
                LayerMask mask, ColliderId3D ignore, Vec3 origin)
        : ClosestRayResultCallback(from, to), world(world), impl(impl), mask(mask), ignore(ignore), origin(origin) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderId3D id;
        // A ray from inside a collider (a camera inside its own character) passes out of it.
        return Accepts(impl, proxy, mask, ignore, &id) && !world.Contains(id, origin);
    }
    const PhysicsWorld3D& world;
    const PhysicsWorld3D::Impl& impl;
    LayerMask mask;
    ColliderId3D ignore;
    Vec3 origin;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const PhysicsWorld3D::Impl& impl, btVector3 from, btVector3 to, LayerMask mask, ColliderId3D ignore)
        : ClosestConvexResultCallback(from, to), impl(impl), mask(mask), ignore(ignore), direction((to - from)) {
        if (direction.length2() > 0) direction.normalize();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderId3D id;
        return Accepts(impl, proxy, mask, ignore, &id);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                         : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               result.m_hitNormalLocal;
        // A surface the capsule moves away from or along (a floor under a sideways move) does not stop it.
        if (n.dot(direction) > -1e-3f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const PhysicsWorld3D::Impl& impl;
    LayerMask mask;
    ColliderId3D ignore;
    btVector3 direction;
};

struct PushOutCallback : btCollisionWorld::ContactResultCallback {
    PushOutCallback(const PhysicsWorld3D::Impl& impl, const btCollisionObject* probe, LayerMask mask, ColliderId3D ignore)
        : impl(impl), probe(probe), mask(mask), ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderId3D id;
        return Accepts(impl, proxy, mask, ignore, &id);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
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
        Vec3 axis{0, std::clamp(p.y, -half, half), 0};
        return Distance(p, axis) <= capsule->radius;
    }
    return false;
}

std::optional<Hit3D> PhysicsWorld3D::RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                             ColliderId3D ignore) const {
    Vec3 dir = direction.Normalized();
    if (!IsFinite(origin) || dir == Vec3{} || !(maxDistance > 0.0f) || impl_->live == 0) return std::nullopt;
    // An unlimited ray ends where the world's colliders end; a float fraction of a longer segment
    // would place the hit point poorly.
    btVector3 lo, hi;
    impl_->broadphase.getBroadphaseAabb(lo, hi);
    float exit = ExitDistance(origin, dir, FromBt(lo), FromBt(hi));
    if (exit < 0.0f) return std::nullopt;
    float length = std::min({maxDistance, exit + 1.0f, kLongestQuery});
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback callback(*this, *impl_, from, to, mask, ignore, origin);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    Hit3D hit;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld).Normalized();
    if (Dot(hit.normal, dir) > 0.0f) hit.normal = -hit.normal;  // the back of a mesh triangle
    hit.distance = callback.m_closestHitFraction * length;
    impl_->SlotOf(callback.m_collisionObject, &hit.collider);
    return hit;
}

std::optional<Hit3D> PhysicsWorld3D::SweepCapsule(Vec3 from, Vec3 to, const CapsuleShape3D& capsule, LayerMask mask,
                                                  ColliderId3D ignore) const {
    if (!IsFinite(from) || !IsFinite(to) || !ShapeProblem3D(capsule).empty()) return std::nullopt;
    float length = Distance(from, to);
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

Vec3 PhysicsWorld3D::Depenetration(Vec3 center, const CapsuleShape3D& capsule, LayerMask mask, ColliderId3D ignore) const {
    if (!IsFinite(center) || !ShapeProblem3D(capsule).empty()) return {};
    auto shape = MakeCapsule(capsule);
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    PushOutCallback callback(*impl_, &probe, mask, ignore);
    impl_->world.contactTest(&probe, callback);
    return callback.push;
}

}  // namespace ms
