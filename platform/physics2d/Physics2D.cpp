#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace ms {

namespace physics2d_detail {

std::uint64_t ChainStamp(const Transform& transform) {
    // FNV-1a over (transform, version) up the chain: a move, turn, scale or re-parenting anywhere above
    // changes it, while a body that nobody touched keeps its stamp and costs no matrix work.
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const Transform* t = &transform; t; t = t->parent()) {
        mix(reinterpret_cast<std::uintptr_t>(t));
        mix(t->version());
    }
    return h;
}

Pose2D PoseOf(const Transform& transform) { return PoseOf(transform.LocalToWorld()); }

Pose2D PoseOf(const Mat4& m) {
    // The plane part of the world matrix: columns are the images of the local x and y axes.
    float ax = m.m[0][0], ay = m.m[0][1], bx = m.m[1][0], by = m.m[1][1];
    Pose2D pose;
    pose.position = {m.m[3][0], m.m[3][1]};
    pose.mirrored = ax * by - bx * ay < 0.0f;
    // A mirrored map is R(angle) * diag(-1, 1): the shapes take the flip, the body the rotation.
    pose.angle = (pose.mirrored ? std::atan2(-ay, -ax) : std::atan2(ay, ax)) * kRadToDeg;
    return pose;
}

void ReportField(const Component& component, std::string_view field, std::string_view what) {
    std::string type(component.TypeName());
    if (type.empty()) type = ShortTypeName(typeid(component));
    component.engine().log().Write(type + " on \"" + component.entity().Path() + "\": " + std::string(field) + ": " +
                                   std::string(what));
}

}  // namespace physics2d_detail

using physics2d_detail::ChainStamp;

Physics2D::Physics2D(Engine& engine) : Subsystem(engine), world_(kDefaultGravity) {}
Physics2D::~Physics2D() = default;

void Physics2D::SetGravity(Vec2 gravity) {
    assert(IsFinite(gravity) && "Physics2D::SetGravity: gravity must be finite");
    if (IsFinite(gravity)) world_.SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    assert(IsValidLayer(a) && IsValidLayer(b) && "Physics2D::IgnoreLayerCollision: layers are 0-31");
    if (IsValidLayer(a) && IsValidLayer(b)) world_.SetLayersCollide(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    return IsValidLayer(a) && IsValidLayer(b) && !world_.LayersCollide(a, b);
}

// --- the step ----------------------------------------------------------------------------------------------

void Physics2D::FixedStep(float dt) {
    SyncTransforms();
    world_.Step(dt);
    WriteBack();
    world_.DispatchEvents([this](const ContactEvent& event) { Dispatch(event); });
}

void Physics2D::SyncTransforms() {
    for (Body2D* body : bodies_) {
        if (!body->HasBody()) continue;
        if (std::uint64_t stamp = ChainStamp(body->transform()); stamp != body->stamp_)
            body->TeleportToTransform(stamp);
    }
    for (Collider2D* collider : colliders_) collider->Refresh();
}

void Physics2D::WriteBack() {
    for (Body2D* body : bodies_) {
        if (!body->HasBody() || body->bodyType_ == BodyType::Static) continue;
        if (!body->WriteTransform()) continue;
        // The colliders moved along with the transform: their shapes in the body's frame did not change.
        for (Collider2D* collider : body->colliders_) collider->stamp_ = ChainStamp(collider->transform());
    }
}

void Physics2D::Dispatch(const ContactEvent& event) {
    // The world hands out events of live colliders only, so the first look needs no check of the handles.
    auto bound = [this](ColliderId id) {
        return id.index < colliderByIndex_.size() ? colliderByIndex_[id.index] : nullptr;
    };
    Collider2D* a = bound(event.a);
    Collider2D* b = bound(event.b);
    if (!a || !b) return;
    Deliver(event, *a, *b, true);
    // Destroys wait for the end of the frame, but look again: a callback may have done anything.
    a = ColliderAt(event.a);
    b = ColliderAt(event.b);
    if (!a || !b) return;
    Deliver(event, *b, *a, false);
}

void Physics2D::Deliver(const ContactEvent& event, Collider2D& own, Collider2D& other, bool ownIsA) {
    // A collider, entity or body that is being destroyed hears nothing more, even before the end of the
    // frame removes it; the other side of the same contact still hears about it.
    if (own.IsDestroyRequested() || !own.IsActiveAndEnabled()) return;
    Body2D* body = own.body_;
    if (body && body->IsDestroyRequested()) return;
    // Like the colliders of a compound body, a child's collider reports to the body's entity as well.
    Entity* targets[2] = {&own.entity(), nullptr};
    if (body && &body->entity() != &own.entity()) targets[1] = &body->entity();

    Scene& scene = own.scene();
    // Only collisions carry a record; most of a crowd's events are trigger stays, which need none.
    auto collision = [&] {
        Collision2D c;
        c.entity = &other.entity();
        c.collider = &other;
        c.ownCollider = &own;
        c.point = event.point;
        c.normal = ownIsA ? event.normal : -event.normal;
        c.relativeVelocity = ownIsA ? event.relativeVelocity : -event.relativeVelocity;
        return c;
    };
    for (Entity* target : targets) {
        if (!target) continue;
        switch (event.kind) {
            case ContactEventKind::CollisionEnter: {
                const Collision2D c = collision();
                scene.SendToBehaviours(*target, "OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(c); });
                break;
            }
            case ContactEventKind::CollisionExit: {
                const Collision2D c = collision();
                scene.SendToBehaviours(*target, "OnCollisionExit", [&](Behaviour& b) { b.OnCollisionExit(c); });
                break;
            }
            case ContactEventKind::TriggerEnter:
                scene.SendToBehaviours(*target, "OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(other); });
                break;
            case ContactEventKind::TriggerStay:
                scene.SendToBehaviours(*target, "OnTriggerStay", [&](Behaviour& b) { b.OnTriggerStay(other); });
                break;
            case ContactEventKind::TriggerExit:
                scene.SendToBehaviours(*target, "OnTriggerExit", [&](Behaviour& b) { b.OnTriggerExit(other); });
                break;
        }
    }
}

// --- scene ----------------------------------------------------------------------------------------------

void Physics2D::SceneSettings(FieldVisitor& v) {
    Vec2 g = gravity();
    v.Field("gravity", g);
    if (v.IsReading()) SetGravity(g);
    bool continuous = world_.continuousCollision();
    v.Field("continuousCollision", continuous);
    if (v.IsReading()) world_.SetContinuousCollision(continuous);
    // "substeps": how many Box2D steps make one physics step, for scenes whose bodies move faster than
    // Box2D's 2 units per step (100 units/s at 0.02 s) allow.
    int substeps = world_.substeps();
    v.Field("substeps", substeps);
    if (v.IsReading()) {
        if (substeps < 1 || substeps > PhysicsWorld::kMaxSubsteps) {
            engine().log().Write("Scene settings: substeps: " + std::to_string(substeps) + " is not from 1 to " +
                                 std::to_string(PhysicsWorld::kMaxSubsteps) + "; keeps " +
                                 std::to_string(world_.substeps()));
        } else {
            world_.SetSubsteps(substeps);
        }
    }
    // "ignoreLayerCollisions": [["Bullet", "Ground"], ...]: pairs of layer names (or numbers as text)
    // that never collide in this scene, as if IgnoreLayerCollision had been called at load.
    std::vector<std::vector<std::string>> pairs;
    v.Field("ignoreLayerCollisions", pairs);
    if (!v.IsReading()) return;
    const Scene& scene = engine().scene();
    auto layer = [&](const std::string& name) {
        int n = scene.LayerNumber(name);
        if (n < 0 && !name.empty() && name.size() <= 2 && name.find_first_not_of("0123456789") == std::string::npos)
            n = std::stoi(name);
        return IsValidLayer(n) ? n : -1;
    };
    for (const auto& pair : pairs) {
        const int a = pair.size() == 2 ? layer(pair[0]) : -1;
        const int b = pair.size() == 2 ? layer(pair[1]) : -1;
        if (a < 0 || b < 0) {
            std::string shown;
            for (const auto& n : pair) shown += (shown.empty() ? "" : ", ") + n;
            engine().log().Write("Scene settings: ignoreLayerCollisions: [" + shown + "] is not a pair of layers");
            continue;
        }
        IgnoreLayerCollision(a, b, true);
    }
}

void Physics2D::OnSceneUnloading() {
    // Gravity and layer switches belong to the scene: a reload in the middle of a drop-through or a hurt
    // blink must not leave the next match with platforms the marine falls through.
    world_.SetGravity(kDefaultGravity);
    world_.SetContinuousCollision(true);
    world_.SetSubsteps(1);
    for (int a = 0; a < kLayerCount; ++a) {
        for (int b = a; b < kLayerCount; ++b) world_.SetLayersCollide(a, b, true);
    }
}

// --- registration ---------------------------------------------------------------------------------------

void Physics2D::Add(Body2D& body) {
    body.listIndex_ = bodies_.size();
    bodies_.push_back(&body);
}

void Physics2D::Remove(Body2D& body) {
    // Swap with the last: O(1), and the order stays the same for the same sequence of calls.
    std::size_t i = body.listIndex_;
    assert(i < bodies_.size() && bodies_[i] == &body);
    bodies_[i] = bodies_.back();
    bodies_[i]->listIndex_ = i;
    bodies_.pop_back();
}

void Physics2D::Add(Collider2D& collider) {
    collider.listIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) {
    std::size_t i = collider.listIndex_;
    assert(i < colliders_.size() && colliders_[i] == &collider);
    colliders_[i] = colliders_.back();
    colliders_[i]->listIndex_ = i;
    colliders_.pop_back();
}

void Physics2D::Bind(ColliderId id, Collider2D* collider) {
    if (id.IsNull()) return;
    if (colliderByIndex_.size() <= id.index) colliderByIndex_.resize(id.index + 1, nullptr);
    colliderByIndex_[id.index] = collider;
}

Collider2D* Physics2D::ColliderAt(ColliderId id) const {
    if (id.index >= colliderByIndex_.size() || !world_.IsValid(id)) return nullptr;
    return colliderByIndex_[id.index];
}

// --- queries --------------------------------------------------------------------------------------------

std::optional<RaycastHit2D> Physics2D::ToHit(const std::optional<QueryHit>& hit) const {
    if (!hit) return std::nullopt;
    Collider2D* collider = ColliderAt(hit->collider);
    if (!collider) return std::nullopt;
    return RaycastHit2D{hit->point, hit->normal, hit->distance, collider, &collider->entity()};
}

std::vector<Collider2D*> Physics2D::ToColliders(const std::vector<ColliderId>& ids) const {
    std::vector<Collider2D*> out;
    for (ColliderId id : ids) {
        if (Collider2D* c = ColliderAt(id)) out.push_back(c);
    }
    return out;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    return ToHit(world_.RayCast(origin, direction, distance, mask));
}

bool Physics2D::RaycastHitsAny(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    return world_.RayHitsAny(origin, direction, distance, mask,
                             [this](ColliderId id) { return ColliderAt(id) != nullptr; });
}

std::optional<RaycastHit2D> Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                               LayerMask mask, const Body2D* ignore) const {
    BodyId ignored = ignore ? ignore->id() : BodyId{};
    return ToHit(world_.BoxCast(origin, size, angle, direction, distance, mask, ignored));
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) const {
    std::vector<Collider2D*> all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) const {
    return ToColliders(world_.OverlapPoint(point, mask));
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) const {
    std::vector<Collider2D*> all = OverlapBoxAll(center, size, angle, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask) const {
    return ToColliders(world_.OverlapBox(center, size, angle, mask));
}

void InstallPhysics2D(Engine& engine) {
    engine.AddSubsystem<Physics2D>();
    TypeRegistry& types = engine.types();
    types.Register<Body2D>("Body2D");
    // Scene files may use the short names; the dump writes the class names (registered last).
    types.Register<BoxCollider2D>("BoxCollider");
    types.Register<BoxCollider2D>("BoxCollider2D");
    types.Register<CircleCollider2D>("CircleCollider");
    types.Register<CircleCollider2D>("CircleCollider2D");
    types.Register<PolygonCollider2D>("PolygonCollider");
    types.Register<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace ms
