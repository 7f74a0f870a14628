#include "platform/physics2d/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace ms {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Box2D leaves a body that rests or walks on flat ground with a vertical velocity of a few 1e-9 units/s
// on some shapes (a 0.8 x 0.8 box walking at 2-7.5 units/s reads about -8e-9 on every step), while the game
// compares vertical velocities with 0 exactly to allow jumps and to tell standing from falling. So after
// each step a dynamic body whose vertical speed is below kRestingSpeed and that touches flat ground from
// above (a contact normal within ~2.5 degrees of vertical, the ground itself not moving vertically) gets
// its vertical velocity set to exactly 0. The threshold is far below anything real: one step of gravity is
// 0.196 units/s, and a body leaving the ground or landing moves faster than that for several steps.
constexpr float kRestingSpeed = 1e-3f;
constexpr float kFlatNormal = 0.999f;
// Friction brings a body that stops walking down to a few 1e-8 units/s sideways, where Box2D leaves it
// until the body falls asleep half a second later; the marine's "standing" test needs an exact 0 there
// too. Anything this slow on flat ground is stopped: walking changes the speed by tenths per step.
constexpr float kStoppedSpeed = 1e-4f;

// A box cast or overlap counts shapes closer than this as touching.
constexpr float kTouchDistance = 1e-4f;
constexpr int kMaxSweepIterations = 24;

constexpr float kMinSize = b2_linearSlop;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
float ToRadians(float degrees) { return degrees * kDegToRad; }
float ToDegrees(float radians) { return radians * kRadToDeg; }
bool IsFinite(float v) { return std::isfinite(v); }

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

BodyType FromB2(b2BodyType type) {
    switch (type) {
        case b2_dynamicBody: return BodyType::Dynamic;
        case b2_kinematicBody: return BodyType::Kinematic;
        case b2_staticBody: return BodyType::Static;
    }
    return BodyType::Static;
}

/// The convex hull Box2D's b2PolygonShape::Set would build (same welding, same gift wrapping), so that a
/// shape that passes our check never reaches Box2D's asserts.
std::vector<b2Vec2> WeldedPoints(const std::vector<Vec2>& points) {
    std::vector<b2Vec2> unique;
    const float weld = 0.5f * b2_linearSlop;
    for (Vec2 p : points) {
        b2Vec2 v = ToB2(p);
        bool close = std::any_of(unique.begin(), unique.end(),
                                 [&](b2Vec2 u) { return b2DistanceSquared(u, v) < weld * weld; });
        if (!close) unique.push_back(v);
    }
    return unique;
}

std::vector<b2Vec2> GiftWrap(const std::vector<b2Vec2>& ps) {
    const int n = static_cast<int>(ps.size());
    int i0 = 0;
    for (int i = 1; i < n; ++i) {
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
    }
    std::vector<b2Vec2> hull;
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

float PolygonArea(const std::vector<b2Vec2>& ps) {
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < ps.size(); ++i) twiceArea += b2Cross(ps[i], ps[(i + 1) % ps.size()]);
    return std::abs(0.5f * twiceArea);
}

/// The Box2D shape for our description; polygons and boxes share b2PolygonShape.
struct B2Shape {
    b2PolygonShape polygon;
    b2CircleShape circle;
    bool isCircle = false;
    const b2Shape* get() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
};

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
        std::vector<b2Vec2> ps;
        for (Vec2 p : points) ps.push_back(ToB2(p));
        out.polygon.Set(ps.data(), static_cast<int32>(ps.size()));
    }
    return out;
}

/// Proxy of a shape for distance queries. Polygons drop Box2D's skin (b2_polygonRadius): queries meet the
/// sizes the scene gave, the same surfaces a ray cast meets. Circles keep their radius.
b2DistanceProxy QueryProxy(const b2Shape* shape) {
    b2DistanceProxy proxy;
    proxy.Set(shape, 0);
    if (shape->GetType() == b2Shape::e_polygon) proxy.m_radius = 0.0f;
    return proxy;
}

b2Transform MakeTransform(Vec2 position, float angleDegrees) {
    return b2Transform(ToB2(position), b2Rot(ToRadians(angleDegrees)));
}

template <class Fn>
class QueryAdapter : public b2QueryCallback {
public:
    explicit QueryAdapter(Fn fn) : fn_(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn_(fixture); }

private:
    Fn fn_;
};

template <class Fn>
class RayAdapter : public b2RayCastCallback {
public:
    explicit RayAdapter(Fn fn) : fn_(std::move(fn)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        return fn_(fixture, point, normal, fraction);
    }

private:
    Fn fn_;
};

}  // namespace

std::string ShapeProblem(const ColliderShape& shape) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        if (!IsFinite(box->size) || !IsFinite(box->center) || !IsFinite(box->angle)) {
            return "box size, centre and angle must be finite";
        }
        if (box->size.x < kMinSize || box->size.y < kMinSize) return "box size must be at least 0.005 on both sides";
        return {};
    }
    if (const auto* circle = std::get_if<CircleShape>(&shape)) {
        if (!IsFinite(circle->radius) || !IsFinite(circle->center)) return "circle radius and centre must be finite";
        if (circle->radius < 0.5f * kMinSize) return "circle radius must be at least 0.0025";
        return {};
    }
    const auto& points = std::get<PolygonShape>(shape).points;
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        return "polygon needs 3 to 8 points";
    }
    for (Vec2 p : points) {
        if (!IsFinite(p)) return "polygon points must be finite";
    }
    std::vector<b2Vec2> unique = WeldedPoints(points);
    if (unique.size() < 3) return "polygon points lie too close together";
    std::vector<b2Vec2> hull = GiftWrap(unique);
    if (hull.size() < 3 || PolygonArea(hull) < kMinSize * kMinSize) return "polygon has no area";
    if (hull.size() != unique.size()) return "polygon must be convex";
    return {};
}

struct PhysicsWorld::Impl final : b2ContactFilter, b2ContactListener {
    struct BodySlot {
        b2Body* body = nullptr;
        std::uint32_t generation = 1;
        bool alive = false;
        float mass = 1.0f;
    };
    struct ColliderSlot {
        b2Fixture* fixture = nullptr;  // null while the collider is disabled
        std::uint32_t generation = 1;
        bool alive = false;
        bool enabled = true;
        std::uint32_t body = 0;
        std::uint64_t order = 0;  // creation order, for results that do not depend on slot reuse
        ColliderDef def;
    };
    struct TriggerPair {
        ColliderId a;
        ColliderId b;
        std::uint64_t enteredStep = 0;
        bool active = true;
    };

    b2World world;
    std::vector<BodySlot> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<ColliderSlot> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::uint64_t nextOrder = 0;
    LayerCollisionMatrix matrix;
    std::vector<ContactEvent> pending;
    std::vector<TriggerPair> triggerPairs;
    std::uint64_t steps = 0;

    explicit Impl(Vec2 gravity) : world(ToB2(gravity)) {
        world.SetContactFilter(this);
        world.SetContactListener(this);
    }

    // --- handles -------------------------------------------------------------------------------------

    /// The live slot a handle names, or nullptr for a null handle or a destroyed (recycled) one.
    template <class Slot, class Id>
    static Slot* FindIn(std::vector<Slot>& slots, Id id) {
        if (id.IsNull() || id.index >= slots.size()) return nullptr;
        Slot& slot = slots[id.index];
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    BodySlot* Find(BodyId id) { return FindIn(bodies, id); }
    const BodySlot* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }
    BodySlot& Get(BodyId id) {
        BodySlot* slot = Find(id);
        assert(slot && "PhysicsWorld: the body handle is null or its body was destroyed; check IsValid first");
        return *slot;
    }
    const BodySlot& Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }

    ColliderSlot* Find(ColliderId id) { return FindIn(colliders, id); }
    const ColliderSlot* Find(ColliderId id) const { return const_cast<Impl*>(this)->Find(id); }
    ColliderSlot& Get(ColliderId id) {
        ColliderSlot* slot = Find(id);
        assert(slot && "PhysicsWorld: the collider handle is null or its collider was destroyed; check IsValid");
        return *slot;
    }
    const ColliderSlot& Get(ColliderId id) const { return const_cast<Impl*>(this)->Get(id); }

    ColliderId IdOf(b2Fixture* fixture) const {
        auto index = static_cast<std::uint32_t>(fixture->GetUserData().pointer);
        return {index, colliders[index].generation};
    }
    const ColliderSlot& SlotOf(b2Fixture* fixture) const {
        return colliders[static_cast<std::size_t>(fixture->GetUserData().pointer)];
    }

    // --- mass ----------------------------------------------------------------------------------------

    /// Box2D derives mass from collider areas and recomputes it whenever colliders, the body type or the
    /// rotation lock change; our bodies carry the mass they were given, so it is put back after each of
    /// those. The rotational inertia keeps the distribution of the colliders, scaled to the given mass.
    void ApplyMass(BodySlot& slot) {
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

    // --- fixtures ------------------------------------------------------------------------------------

    void CreateFixture(std::uint32_t index) {
        ColliderSlot& slot = colliders[index];
        B2Shape shape = MakeShape(slot.def.shape);
        b2FixtureDef def;
        def.shape = shape.get();
        def.friction = slot.def.friction;
        def.restitution = slot.def.bounciness;
        def.density = slot.def.isTrigger ? 0.0f : 1.0f;  // trigger areas add no mass
        def.isSensor = slot.def.isTrigger;
        def.userData.pointer = index;
        BodySlot& body = bodies[slot.body];
        slot.fixture = body.body->CreateFixture(&def);
        ApplyMass(body);
    }

    void DestroyFixture(ColliderSlot& slot) {
        if (!slot.fixture) return;
        BodySlot& body = bodies[slot.body];
        body.body->DestroyFixture(slot.fixture);
        slot.fixture = nullptr;
        ApplyMass(body);
    }

    void ForgetTriggerPairs(ColliderId id) {
        for (TriggerPair& pair : triggerPairs) {
            if (pair.a == id || pair.b == id) pair.active = false;
        }
    }

    void ReleaseCollider(std::uint32_t index) {
        ColliderSlot& slot = colliders[index];
        ForgetTriggerPairs({index, slot.generation});
        slot.alive = false;  // the listener ignores contacts that end now
        DestroyFixture(slot);
        slot.def = {};
        if (++slot.generation == 0) slot.generation = 1;
        freeColliders.push_back(index);
    }

    // --- Box2D callbacks (inside b2World::Step, and inside fixture or body destruction) --------------

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return matrix.Collides(SlotOf(a).def.layer, SlotOf(b).def.layer);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (!SlotOf(fa).alive || !SlotOf(fb).alive) return;
        ContactEvent event;
        event.a = IdOf(fa);
        event.b = IdOf(fb);
        if (fa->IsSensor() || fb->IsSensor()) {
            event.kind = ContactEventKind::TriggerEnter;
            triggerPairs.push_back({event.a, event.b, steps, true});
        } else {
            event.kind = ContactEventKind::CollisionEnter;
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            int count = contact->GetManifold()->pointCount;
            b2Vec2 point = count > 1 ? 0.5f * (manifold.points[0] + manifold.points[1]) : manifold.points[0];
            b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
            b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
            event.point = FromB2(point);
            event.normal = FromB2(manifold.normal);
            event.relativeVelocity = FromB2(vb - va);
        }
        pending.push_back(event);
    }

    void EndContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (!SlotOf(fa).alive || !SlotOf(fb).alive) return;
        ContactEvent event;
        event.a = IdOf(fa);
        event.b = IdOf(fb);
        if (fa->IsSensor() || fb->IsSensor()) {
            event.kind = ContactEventKind::TriggerExit;
            for (TriggerPair& pair : triggerPairs) {
                if (pair.active && pair.a == event.a && pair.b == event.b) pair.active = false;
            }
        } else {
            event.kind = ContactEventKind::CollisionExit;
        }
        pending.push_back(event);
    }

    // --- the exact-zero rule -------------------------------------------------------------------------

    static bool StandsOnFlatGround(b2Body& body) {
        for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (!contact->IsTouching() || !contact->IsEnabled()) continue;
            if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // The normal runs from A to B: it points up into this body when the ground is A.
            float up = contact->GetFixtureB()->GetBody() == &body ? manifold.normal.y : -manifold.normal.y;
            if (up >= kFlatNormal && std::abs(edge->other->GetLinearVelocity().y) <= kRestingSpeed) return true;
        }
        return false;
    }

    void SnapRestingVelocities() {
        for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
            b2Vec2 v = body->GetLinearVelocity();
            const bool snapY = v.y != 0.0f && std::abs(v.y) <= kRestingSpeed;
            const bool snapX = v.x != 0.0f && std::abs(v.x) <= kStoppedSpeed && std::abs(v.y) <= kRestingSpeed;
            if (!snapY && !snapX) continue;
            if (!StandsOnFlatGround(*body)) continue;
            // Not SetLinearVelocity: with any horizontal drift left it wakes the body, which restarts
            // Box2D's sleep timer, so a resting body would never fall asleep. The velocity is a plain member
            // behind the const reference GetLinearVelocity returns; writing it changes nothing else.
            b2Vec2& velocity = const_cast<b2Vec2&>(body->GetLinearVelocity());
            if (snapY) velocity.y = 0.0f;
            if (snapX) velocity.x = 0.0f;
        }
    }

    // --- queries -------------------------------------------------------------------------------------

    bool Queryable(b2Fixture* fixture, LayerMask mask) const {
        return !fixture->IsSensor() && (mask & LayerBit(SlotOf(fixture).def.layer)) != 0;
    }

    template <class Fn>
    void ForEachInBox(const b2AABB& box, Fn&& fn) const {
        QueryAdapter adapter([&](b2Fixture* fixture) {
            fn(fixture);
            return true;
        });
        world.QueryAABB(&adapter, box);
    }

    std::vector<ColliderId> SortedByOrder(std::vector<std::uint32_t> indices) const {
        std::sort(indices.begin(), indices.end(),
                  [&](std::uint32_t x, std::uint32_t y) { return colliders[x].order < colliders[y].order; });
        std::vector<ColliderId> out;
        for (std::uint32_t i : indices) out.push_back({i, colliders[i].generation});
        return out;
    }
};

namespace {

struct Sweep {
    float distance = 0.0f;
    b2Vec2 point;
    b2Vec2 normal;
};

/// How far `moving` travels along `dir` (a unit vector) from `start` before it touches `target`, within
/// `maxDistance`. b2ShapeCast finds the hit but stops a skin short (it keeps b2_polygonRadius between the
/// shapes) and gives up when they start closer than that skin, so the last stretch is closed with distance
/// steps: the distance between convex shapes along a straight sweep is convex in the travel, so advancing
/// by gap / closing rate never passes the first touch.
std::optional<Sweep> SweepAgainst(const b2DistanceProxy& target, const b2Transform& targetXf,
                                  const b2DistanceProxy& moving, const b2Transform& start, b2Vec2 dir,
                                  float maxDistance) {
    b2DistanceInput input;
    input.proxyA = target;
    input.proxyB = moving;
    input.transformA = targetXf;
    input.transformB = start;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    if (out.distance <= kTouchDistance) return Sweep{0.0f, out.pointA, -dir};

    float travel = 0.0f;
    if (out.distance > 2.0f * b2_polygonRadius) {
        b2ShapeCastInput cast;
        cast.proxyA = target;
        cast.proxyB = moving;
        cast.transformA = targetXf;
        cast.transformB = start;
        cast.translationB = maxDistance * dir;
        b2ShapeCastOutput hit;
        if (!b2ShapeCast(&hit, &cast)) return std::nullopt;
        travel = hit.lambda * maxDistance;
    }

    b2Vec2 normal = -dir;
    for (int i = 0; i < kMaxSweepIterations; ++i) {
        input.transformB.p = start.p + travel * dir;
        b2Distance(&out, &cache, &input);
        if (out.distance <= kTouchDistance) return Sweep{travel, out.pointA, normal};
        normal = (1.0f / out.distance) * (out.pointB - out.pointA);
        float closing = -b2Dot(normal, dir);
        if (closing <= 1e-6f) return std::nullopt;  // moving apart: convexity says they never meet
        travel += out.distance / closing;
        if (travel > maxDistance) return std::nullopt;
    }
    // Still not within kTouchDistance after the steps (a near-tangent approach): the gap is tiny by now.
    return out.distance <= b2_linearSlop ? std::optional<Sweep>(Sweep{travel, out.pointA, normal}) : std::nullopt;
}

}  // namespace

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

void PhysicsWorld::Step(float dt) {
    assert(dt > 0.0f && std::isfinite(dt) && "PhysicsWorld::Step: dt must be a positive number of seconds");
    Impl& w = *impl_;
    std::erase_if(w.triggerPairs, [](const Impl::TriggerPair& p) { return !p.active; });
    ++w.steps;
    w.world.Step(dt, kVelocityIterations, kPositionIterations);
    w.SnapRestingVelocities();
}

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::DispatchEvents(const std::function<void(const ContactEvent&)>& deliver) {
    Impl& w = *impl_;
    std::vector<ContactEvent> events;
    events.swap(w.pending);
    for (const ContactEvent& event : events) {
        if (IsValid(event.a) && IsValid(event.b)) deliver(event);
    }
    // Pairs are only added inside Step, so indices stay put while callbacks run; pairs that end meanwhile
    // are only marked inactive.
    const std::size_t count = w.triggerPairs.size();
    for (std::size_t i = 0; i < count; ++i) {
        Impl::TriggerPair pair = w.triggerPairs[i];
        if (!pair.active || pair.enteredStep >= w.steps || !IsValid(pair.a) || !IsValid(pair.b)) continue;
        deliver(ContactEvent{.kind = ContactEventKind::TriggerStay, .a = pair.a, .b = pair.b});
    }
}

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
    for (ColliderId c : CollidersOf(id)) w.ReleaseCollider(c.index);
    w.world.DestroyBody(slot->body);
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
    impl_->ApplyMass(slot);
}

Vec2 PhysicsWorld::Position(BodyId id) const { return FromB2(impl_->Get(id).body->GetPosition()); }
float PhysicsWorld::Angle(BodyId id) const { return ToDegrees(impl_->Get(id).body->GetAngle()); }

void PhysicsWorld::SetPose(BodyId id, Vec2 position, float angle) {
    assert(IsFinite(position) && IsFinite(angle) && "PhysicsWorld::SetPose: position and angle must be finite");
    b2Body* body = impl_->Get(id).body;
    body->SetTransform(ToB2(position), ToRadians(angle));
    // A sleeping body that is moved must look at its new surroundings in the next step.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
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
    b2Body* body = impl_->Get(id).body;
    if (mode == ForceMode::Force) {
        body->ApplyForceToCenter(ToB2(force), true);
    } else {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

bool PhysicsWorld::IsAwake(BodyId id) const { return impl_->Get(id).body->IsAwake(); }
void PhysicsWorld::SetEnabled(BodyId id, bool enabled) { impl_->Get(id).body->SetEnabled(enabled); }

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

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
    const Impl::ColliderSlot& slot = impl_->Get(id);
    return {slot.body, impl_->bodies[slot.body].generation};
}

const ColliderDef& PhysicsWorld::Def(ColliderId id) const { return impl_->Get(id).def; }

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    assert(ShapeProblem(shape).empty() && "PhysicsWorld::SetShape: check the shape with ShapeProblem");
    Impl& w = *impl_;
    Impl::ColliderSlot& slot = w.Get(id);
    bool wasCircle = std::holds_alternative<CircleShape>(slot.def.shape);
    bool isCircle = std::holds_alternative<CircleShape>(shape);
    slot.def.shape = shape;
    if (!slot.fixture) return;
    if (wasCircle != isCircle) {
        w.DestroyFixture(slot);
        w.CreateFixture(id.index);
        return;
    }
    // Same kind of Box2D shape: change it in place, so that touching contacts stay (no exit and enter).
    B2Shape made = MakeShape(shape);
    if (isCircle) {
        *static_cast<b2CircleShape*>(slot.fixture->GetShape()) = made.circle;
    } else {
        *static_cast<b2PolygonShape*>(slot.fixture->GetShape()) = made.polygon;
    }
    Impl::BodySlot& body = w.bodies[slot.body];
    w.ApplyMass(body);
    // Re-setting the same pose refreshes the fixtures' bounds in the broad phase.
    body.body->SetTransform(body.body->GetPosition(), body.body->GetAngle());
    if (body.body->GetType() != b2_staticBody) body.body->SetAwake(true);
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
    if (slot.fixture) {
        slot.fixture->Refilter();
        slot.fixture->GetBody()->SetAwake(true);
    }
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

// --- queries ---------------------------------------------------------------------------------------------

std::optional<QueryHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
    if (!IsFinite(origin) || !IsFinite(direction) || !(length > 0.0f)) return std::nullopt;
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{}) return std::nullopt;
    length = std::min(length, kMaxQueryDistance);
    const Impl& w = *impl_;
    std::optional<QueryHit> best;
    std::uint64_t bestOrder = 0;
    RayAdapter adapter([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        if (!w.Queryable(fixture, mask)) return -1.0f;
        float distance = fraction * length;
        std::uint64_t order = w.SlotOf(fixture).order;
        if (!best || distance < best->distance || (distance == best->distance && order < bestOrder)) {
            best = QueryHit{FromB2(point), FromB2(normal), distance, w.IdOf(fixture)};
            bestOrder = order;
        }
        return fraction;
    });
    w.world.RayCast(&adapter, ToB2(origin), ToB2(origin + dir * length));
    return best;
}

std::optional<QueryHit> PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                              float distance, LayerMask mask, BodyId ignore) const {
    if (!IsFinite(center) || !IsFinite(size) || !IsFinite(angle) || !IsFinite(direction) ||
        !(distance >= 0.0f) || size.x < kMinSize || size.y < kMinSize) {
        return std::nullopt;
    }
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{}) return std::nullopt;
    distance = std::min(distance, kMaxQueryDistance);
    const Impl& w = *impl_;

    b2PolygonShape box;
    box.SetAsBox(0.5f * size.x, 0.5f * size.y);
    b2DistanceProxy moving = QueryProxy(&box);
    b2Transform start = MakeTransform(center, angle);
    b2AABB swept;
    box.ComputeAABB(&swept, start, 0);
    b2Transform end = start;
    end.p += distance * ToB2(dir);
    b2AABB atEnd;
    box.ComputeAABB(&atEnd, end, 0);
    swept.Combine(atEnd);

    std::optional<QueryHit> best;
    std::uint64_t bestOrder = 0;
    const b2Body* ignoreBody = w.Find(ignore) ? w.bodies[ignore.index].body : nullptr;
    w.ForEachInBox(swept, [&](b2Fixture* fixture) {
        if (!w.Queryable(fixture, mask) || fixture->GetBody() == ignoreBody) return;
        b2DistanceProxy target = QueryProxy(fixture->GetShape());
        std::optional<Sweep> hit =
            SweepAgainst(target, fixture->GetBody()->GetTransform(), moving, start, ToB2(dir), distance);
        if (!hit) return;
        std::uint64_t order = w.SlotOf(fixture).order;
        if (!best || hit->distance < best->distance || (hit->distance == best->distance && order < bestOrder)) {
            best = QueryHit{FromB2(hit->point), FromB2(hit->normal), hit->distance, w.IdOf(fixture)};
            bestOrder = order;
        }
    });
    return best;
}

std::vector<ColliderId> PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) const {
    if (!IsFinite(point)) return {};
    const Impl& w = *impl_;
    b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    std::vector<std::uint32_t> found;
    w.ForEachInBox(box, [&](b2Fixture* fixture) {
        if (w.Queryable(fixture, mask) && fixture->TestPoint(p)) {
            found.push_back(static_cast<std::uint32_t>(fixture->GetUserData().pointer));
        }
    });
    return w.SortedByOrder(std::move(found));
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) const {
    if (!IsFinite(center) || !IsFinite(size) || !IsFinite(angle) || size.x < kMinSize || size.y < kMinSize) {
        return {};
    }
    const Impl& w = *impl_;
    b2PolygonShape shape;
    shape.SetAsBox(0.5f * size.x, 0.5f * size.y);
    b2Transform xf = MakeTransform(center, angle);
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    b2DistanceInput input;
    input.proxyB = QueryProxy(&shape);
    input.transformB = xf;
    input.useRadii = true;
    std::vector<std::uint32_t> found;
    w.ForEachInBox(box, [&](b2Fixture* fixture) {
        if (!w.Queryable(fixture, mask)) return;
        input.proxyA = QueryProxy(fixture->GetShape());
        input.transformA = fixture->GetBody()->GetTransform();
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        if (out.distance <= kTouchDistance) {
            found.push_back(static_cast<std::uint32_t>(fixture->GetUserData().pointer));
        }
    });
    return w.SortedByOrder(std::move(found));
}

}  // namespace ms
