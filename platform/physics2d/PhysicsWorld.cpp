#include "platform/physics2d/PhysicsWorld.h"

#include "platform/physics2d/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>
#include <utility>

// The world's body, collider and layer API, and the slots behind the handles. Contacts, the resting snap,
// queries and shape conversion live in the other PhysicsWorld*.cpp files (see PhysicsWorldImpl.h).

namespace ms {

using namespace physics2d_detail;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

// --- mass and fixtures -----------------------------------------------------------------------------------

/// Box2D derives mass from collider areas and recomputes it whenever colliders, the body type or the
/// rotation lock change; our bodies carry the mass they were given, so it is put back after each of
/// those. The rotational inertia keeps the distribution of the colliders, scaled to the given mass.
void PhysicsWorld::Impl::MarkMassStale(std::uint32_t bodyIndex) {
    BodySlot& slot = bodies[bodyIndex];
    if (slot.massStale) return;
    slot.massStale = true;
    staleMassBodies.push_back(bodyIndex);
}

void PhysicsWorld::Impl::ApplyStaleMasses() {
    // ApplyMass never marks a body stale, so the list can be walked in place and kept for reuse.
    for (std::uint32_t index : staleMassBodies)
        if (bodies[index].massStale && bodies[index].body) ApplyMass(bodies[index]);
    staleMassBodies.clear();
}

void PhysicsWorld::Impl::ApplyMass(BodySlot& slot) {
    slot.massStale = false;
    b2Body* body = slot.body;
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    float centerSq = b2Dot(data.center, data.center);
    float inertiaAtCenter = data.I - data.mass * centerSq;
    float scale = slot.mass / data.mass;
    data.mass = slot.mass;
    data.I = inertiaAtCenter > 0.0f ? inertiaAtCenter * scale + slot.mass * centerSq : 0.0f;
    body->SetMassData(&data);
}

void PhysicsWorld::Impl::CreateFixture(std::uint32_t index) {
    ColliderSlot& slot = colliders[index];
    B2Shape shape = MakeShape(slot.def.shape);
    b2FixtureDef def;
    def.shape = shape.get();
    def.friction = slot.def.friction;
    def.restitution = slot.def.bounciness;
    // Made without density, which Box2D would answer with a walk over all of the body's fixtures; the
    // mass is put back once for all of them.
    def.density = 0.0f;
    def.isSensor = slot.def.isTrigger;
    def.userData.pointer = index;
    BodySlot& body = bodies[slot.body];
    slot.fixture = body.body->CreateFixture(&def);
    MarkLayerTreesStale();
    slot.fixture->SetDensity(slot.def.isTrigger ? 0.0f : 1.0f);  // trigger areas add no mass
    MarkMassStale(slot.body);
}

void PhysicsWorld::Impl::DestroyFixture(ColliderSlot& slot) {
    if (!slot.fixture) return;
    BodySlot& body = bodies[slot.body];
    body.body->DestroyFixture(slot.fixture);
    slot.fixture = nullptr;
    MarkLayerTreesStale();
    MarkMassStale(slot.body);
}

void PhysicsWorld::Impl::ReleaseCollider(std::uint32_t index) {
    ColliderSlot& slot = colliders[index];
    ForgetTriggerPairs({index, slot.generation});
    slot.alive = false;  // the listener ignores contacts that end now
    MarkLayerTreesStale();
    DestroyFixture(slot);
    slot.def = {};
    if (++slot.generation == 0) slot.generation = 1;
    freeColliders.push_back(index);
    ++colliderReleases;
}

// --- the world -------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
PhysicsWorld::~PhysicsWorld() {
    // The world's destructor frees every body without calling the listener, so no event outlives us.
    impl_->world.SetContactListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }
bool PhysicsWorld::continuousCollision() const { return impl_->world.GetContinuousPhysics(); }

void PhysicsWorld::SetContinuousCollision(bool on) { impl_->world.SetContinuousPhysics(on); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    assert(IsFinite(gravity) && "PhysicsWorld::SetGravity: gravity must be finite");
    impl_->world.SetGravity(ToB2(gravity));
}

int PhysicsWorld::substeps() const { return impl_->substeps; }

void PhysicsWorld::SetSubsteps(int substeps) {
    assert(substeps >= 1 && substeps <= kMaxSubsteps && "PhysicsWorld::SetSubsteps: from 1 to 16 sub-steps");
    impl_->substeps = std::clamp(substeps, 1, kMaxSubsteps);
}

void PhysicsWorld::Step(float dt) {
    assert(dt > 0.0f && std::isfinite(dt) && "PhysicsWorld::Step: dt must be a positive number of seconds");
    Impl& w = *impl_;
    std::erase_if(w.triggerPairs, [](const Impl::TriggerPair& p) { return !p.active; });
    w.RebuildPairIndex();
    ++w.steps;
    w.ApplyStaleMasses();
    w.stepSeconds = dt / static_cast<float>(w.substeps);
    for (int i = 0; i < w.substeps; ++i) w.world.Step(w.stepSeconds, kVelocityIterations, kPositionIterations);
    w.MarkLayerTreesStale();
    w.SnapRestingVelocities();
}

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

// --- bodies ----------------------------------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    assert(IsFinite(def.position) && IsFinite(def.angle) && IsFinite(def.velocity) &&
           "PhysicsWorld::CreateBody: position, angle and velocity must be finite");
    assert(def.mass > 0.0f && std::isfinite(def.mass) && "PhysicsWorld::CreateBody: mass must be positive");
    Impl& w = *impl_;
    std::uint32_t index;
    if (!w.freeBodies.empty()) {
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    b2BodyDef bd;
    bd.type = ToB2(def.type);
    bd.position = ToB2(def.position);
    bd.angle = ToRadians(def.angle);
    bd.linearVelocity = def.type == BodyType::Static ? b2Vec2_zero : ToB2(def.velocity);
    bd.linearDamping = def.linearDrag;
    bd.gravityScale = def.gravityScale;
    bd.fixedRotation = def.fixedRotation;
    bd.userData.pointer = index;
    Impl::BodySlot& slot = w.bodies[index];
    slot.body = w.world.CreateBody(&bd);
    slot.alive = true;
    slot.mass = def.mass;
    w.ApplyMass(slot);
    return {index, slot.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *impl_;
    Impl::BodySlot* slot = w.Find(id);
    if (!slot) return;
    // Box2D frees the fixtures with the body; one by one, each would recompute the mass of the rest.
    for (ColliderId c : CollidersOf(id)) {
        w.colliders[c.index].fixture = nullptr;
        w.ReleaseCollider(c.index);
    }
    w.world.DestroyBody(slot->body);
    w.MarkLayerTreesStale();
    slot->massStale = false;
    slot->body = nullptr;
    slot->alive = false;
    if (++slot->generation == 0) slot->generation = 1;
    w.freeBodies.push_back(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Find(id) != nullptr; }
BodyType PhysicsWorld::Type(BodyId id) const { return FromB2(impl_->Get(id).body->GetType()); }

void PhysicsWorld::SetType(BodyId id, BodyType type) {
    Impl::BodySlot& slot = impl_->Get(id);
    if (slot.body->GetType() == ToB2(type)) return;
    slot.body->SetType(ToB2(type));
    impl_->MarkLayerTreesStale();
    impl_->ApplyMass(slot);
}

Vec2 PhysicsWorld::Position(BodyId id) const { return FromB2(impl_->Get(id).body->GetPosition()); }
float PhysicsWorld::Angle(BodyId id) const { return ToDegrees(impl_->Get(id).body->GetAngle()); }

void PhysicsWorld::SetPose(BodyId id, Vec2 position, float angle) {
    Vec2 placed;
    float placedAngle;
    SetPose(id, position, angle, placed, placedAngle);
}

void PhysicsWorld::SetPose(BodyId id, Vec2 position, float angle, Vec2& placed, float& placedAngle) {
    assert(IsFinite(position) && IsFinite(angle) && "PhysicsWorld::SetPose: position and angle must be finite");
    b2Body* body = impl_->Get(id).body;
    body->SetTransform(ToB2(position), ToRadians(angle));
    impl_->MarkLayerTreesStale();
    // A sleeping body that is moved must look at its new surroundings in the next step.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    placed = FromB2(body->GetPosition());
    placedAngle = ToDegrees(body->GetAngle());
}

void PhysicsWorld::Pose(BodyId id, Vec2& position, float& angle) const {
    const b2Body* body = impl_->Get(id).body;
    position = FromB2(body->GetPosition());
    angle = ToDegrees(body->GetAngle());
}

Vec2 PhysicsWorld::Velocity(BodyId id) const { return FromB2(impl_->Get(id).body->GetLinearVelocity()); }
void PhysicsWorld::SetVelocity(BodyId id, Vec2 velocity) {
    assert(IsFinite(velocity) && "PhysicsWorld::SetVelocity: velocity must be finite");
    impl_->Get(id).body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::Mass(BodyId id) const { return impl_->Get(id).mass; }
void PhysicsWorld::SetMass(BodyId id, float mass) {
    assert(mass > 0.0f && std::isfinite(mass) && "PhysicsWorld::SetMass: mass must be positive");
    Impl::BodySlot& slot = impl_->Get(id);
    slot.mass = mass;
    impl_->ApplyMass(slot);
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) { impl_->Get(id).body->SetGravityScale(scale); }

void PhysicsWorld::SetFixedRotation(BodyId id, bool fixed) {
    Impl::BodySlot& slot = impl_->Get(id);
    if (slot.body->IsFixedRotation() == fixed) return;
    slot.body->SetFixedRotation(fixed);
    impl_->ApplyMass(slot);
}

void PhysicsWorld::SetLinearDrag(BodyId id, float drag) { impl_->Get(id).body->SetLinearDamping(drag); }

void PhysicsWorld::AddForce(BodyId id, Vec2 force, ForceMode mode) {
    assert(IsFinite(force) && "PhysicsWorld::AddForce: force must be finite");
    impl_->ApplyStaleMasses();  // an impulse divides by the mass at once
    b2Body* body = impl_->Get(id).body;
    if (mode == ForceMode::Force) {
        body->ApplyForceToCenter(ToB2(force), true);
    } else {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

bool PhysicsWorld::IsAwake(BodyId id) const { return impl_->Get(id).body->IsAwake(); }
void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    impl_->Get(id).body->SetEnabled(enabled);
    impl_->MarkLayerTreesStale();
}

// --- colliders -------------------------------------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(BodyId bodyId, const ColliderDef& def) {
    assert(ShapeProblem(def.shape).empty() && "PhysicsWorld::CreateCollider: check the shape with ShapeProblem");
    assert(IsValidLayer(def.layer) && "PhysicsWorld::CreateCollider: layer must be 0-31");
    Impl& w = *impl_;
    w.Get(bodyId);
    std::uint32_t index;
    if (!w.freeColliders.empty()) {
        index = w.freeColliders.back();
        w.freeColliders.pop_back();
    } else {
        index = static_cast<std::uint32_t>(w.colliders.size());
        w.colliders.emplace_back();
    }
    Impl::ColliderSlot& slot = w.colliders[index];
    slot.alive = true;
    slot.enabled = true;
    slot.body = bodyId.index;
    slot.order = w.nextOrder++;
    slot.def = def;
    w.CreateFixture(index);
    return {index, slot.generation};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    if (impl_->Find(id)) impl_->ReleaseCollider(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->Find(id) != nullptr; }
std::uint64_t PhysicsWorld::colliderReleaseCount() const { return impl_->colliderReleases; }

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
    const Impl::ColliderSlot& slot = impl_->Get(id);
    return {slot.body, impl_->bodies[slot.body].generation};
}

const ColliderDef& PhysicsWorld::Def(ColliderId id) const { return impl_->Get(id).def; }

bool PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    assert(ShapeProblem(shape).empty() && "PhysicsWorld::SetShape: check the shape with ShapeProblem");
    Impl& w = *impl_;
    Impl::ColliderSlot& slot = w.Get(id);
    bool wasCircle = std::holds_alternative<CircleShape>(slot.def.shape);
    bool isCircle = std::holds_alternative<CircleShape>(shape);
    slot.def.shape = shape;
    if (!slot.fixture) return true;
    if (wasCircle != isCircle) {
        w.DestroyFixture(slot);
        w.CreateFixture(id.index);
        return true;
    }
    // Same kind of Box2D shape: change it in place, so that touching contacts stay (no exit and enter).
    // A shape that comes out the same, bit for bit, leaves the body, its mass and its bounds alone (a
    // walker's areas are mirrored on every turn, and Box2D builds the same polygon from either order).
    B2Shape made = MakeShape(shape);
    if (isCircle) {
        auto& circle = *static_cast<b2CircleShape*>(slot.fixture->GetShape());
        if (SameShape(circle, made.circle)) return false;
        circle = made.circle;
    } else {
        auto& polygon = *static_cast<b2PolygonShape*>(slot.fixture->GetShape());
        if (SameShape(polygon, made.polygon)) return false;
        polygon = made.polygon;
    }
    Impl::BodySlot& body = w.bodies[slot.body];
    w.ApplyMass(body);
    w.MarkLayerTreesStale();
    // Re-setting the same pose refreshes the fixtures' bounds in the broad phase.
    body.body->SetTransform(body.body->GetPosition(), body.body->GetAngle());
    if (body.body->GetType() != b2_staticBody) body.body->SetAwake(true);
    return true;
}

void PhysicsWorld::MoveToBody(ColliderId id, BodyId bodyId, const ColliderShape& shape) {
    assert(ShapeProblem(shape).empty() && "PhysicsWorld::MoveToBody: check the shape with ShapeProblem");
    Impl& w = *impl_;
    Impl::ColliderSlot& slot = w.Get(id);
    w.Get(bodyId);
    w.DestroyFixture(slot);
    slot.body = bodyId.index;
    slot.def.shape = shape;
    if (slot.enabled) w.CreateFixture(id.index);
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Impl& w = *impl_;
    Impl::ColliderSlot& slot = w.Get(id);
    if (slot.def.isTrigger == isTrigger) return;
    // A new fixture, so that every contact ends as the kind it began as.
    w.DestroyFixture(slot);
    slot.def.isTrigger = isTrigger;
    if (slot.enabled) w.CreateFixture(id.index);
}

namespace {
/// Calls `fn` for every contact of the fixture: contacts mix their materials when they begin, so a changed
/// material must be mixed again into the ones already there.
template <class Fn>
void ForEachContactOf(b2Fixture* fixture, Fn&& fn) {
    for (b2ContactEdge* e = fixture->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == fixture || e->contact->GetFixtureB() == fixture) fn(*e->contact);
}
}  // namespace

void PhysicsWorld::SetFriction(ColliderId id, float friction) {
    Impl::ColliderSlot& slot = impl_->Get(id);
    slot.def.friction = friction;
    if (!slot.fixture) return;
    slot.fixture->SetFriction(friction);
    ForEachContactOf(slot.fixture, [](b2Contact& c) { c.ResetFriction(); });
}

void PhysicsWorld::SetBounciness(ColliderId id, float bounciness) {
    Impl::ColliderSlot& slot = impl_->Get(id);
    slot.def.bounciness = bounciness;
    if (!slot.fixture) return;
    slot.fixture->SetRestitution(bounciness);
    ForEachContactOf(slot.fixture, [](b2Contact& c) { c.ResetRestitution(); });
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    assert(IsValidLayer(layer) && "PhysicsWorld::SetLayer: layer must be 0-31");
    Impl::ColliderSlot& slot = impl_->Get(id);
    if (slot.def.layer == layer) return;
    slot.def.layer = layer;
    impl_->MarkLayerTreesStale();
    if (slot.fixture) {
        slot.fixture->Refilter();
        slot.fixture->GetBody()->SetAwake(true);
    }
}

void PhysicsWorld::SetOneWay(ColliderId id, bool oneWay) {
    // Read by the contact listener before every step's solve; nothing to rebuild.
    impl_->Get(id).def.oneWay = oneWay;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl& w = *impl_;
    Impl::ColliderSlot& slot = w.Get(id);
    if (slot.enabled == enabled) return;
    slot.enabled = enabled;
    if (enabled) {
        w.CreateFixture(id.index);
    } else {
        w.DestroyFixture(slot);
    }
}

Rect PhysicsWorld::Bounds(ColliderId id) const {
    const Impl& w = *impl_;
    const Impl::ColliderSlot& slot = w.Get(id);
    const b2Body* body = w.bodies[slot.body].body;
    B2Shape made = MakeShape(slot.def.shape);
    b2AABB box;
    made.get()->ComputeAABB(&box, body->GetTransform(), 0);
    if (!made.isCircle) {
        // ComputeAABB adds Box2D's polygon skin; the bounds are those of the size the scene gave.
        b2Vec2 skin(made.polygon.m_radius, made.polygon.m_radius);
        box.lowerBound += skin;
        box.upperBound -= skin;
    }
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

std::vector<ColliderId> PhysicsWorld::CollidersOf(BodyId id) const {
    const Impl& w = *impl_;
    std::vector<std::uint32_t> found;
    if (!w.Find(id)) return {};
    for (std::uint32_t i = 0; i < w.colliders.size(); ++i) {
        if (w.colliders[i].alive && w.colliders[i].body == id.index) found.push_back(i);
    }
    return w.SortedByOrder(std::move(found));
}

// --- layers ----------------------------------------------------------------------------------------------

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    assert(IsValidLayer(a) && IsValidLayer(b) && "PhysicsWorld::SetLayersCollide: layers must be 0-31");
    Impl& w = *impl_;
    if (w.matrix.Collides(a, b) == collide) return;
    w.matrix.SetCollides(a, b, collide);
    // Refilter drops contacts that may no longer exist (waking their bodies, so that a sleeping body on a
    // platform falls at once) and asks the broad phase for pairs that may exist again.
    for (Impl::ColliderSlot& slot : w.colliders) {
        if (!slot.alive || !slot.fixture || (slot.def.layer != a && slot.def.layer != b)) continue;
        slot.fixture->Refilter();
        if (slot.fixture->GetBody()->GetType() != b2_staticBody) slot.fixture->GetBody()->SetAwake(true);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->matrix.Collides(a, b); }

}  // namespace ms

// --- Box2D's profiling timer ------------------------------------------------------------------------------

#if defined(__linux__)
// Box2D times each phase of a step, and each island's solve, for a profile (b2World::GetProfile) that
// nothing here reads; on Linux every reading is a gettimeofday, about 4 % of a step with a thousand walkers
// that are islands of their own. The shared library calls its timer through the dynamic linker, so these
// definitions, linked into the program, take the place of its own: the profile reads 0, the step is the same.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif
