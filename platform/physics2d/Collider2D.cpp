#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/Physics2D.h"

namespace ms {

using physics2d_detail::ChainStamp;
using physics2d_detail::PoseOf;
using physics2d_detail::ReportField;

void Collider2D::SetOffset(Vec2 offset) {
    assert(IsFinite(offset) && "Collider2D::SetOffset: the offset must be finite");
    if (!IsFinite(offset)) return;
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    if (physics_ && physics_->world().IsValid(id_)) physics_->world().SetTrigger(id_, isTrigger);
}

void Collider2D::SetFriction(float friction) {
    assert(friction >= 0.0f && std::isfinite(friction) && "Collider2D::SetFriction: friction must be 0 or more");
    if (!(friction >= 0.0f) || !std::isfinite(friction)) return;
    friction_ = friction;
    if (physics_ && physics_->world().IsValid(id_)) physics_->world().SetFriction(id_, friction);
}

void Collider2D::SetBounciness(float bounciness) {
    assert(bounciness >= 0.0f && std::isfinite(bounciness) && "Collider2D::SetBounciness: must be 0 or more");
    if (!(bounciness >= 0.0f) || !std::isfinite(bounciness)) return;
    bounciness_ = bounciness;
    if (physics_ && physics_->world().IsValid(id_)) physics_->world().SetBounciness(id_, bounciness);
}

void Collider2D::SetOneWay(bool oneWay) {
    oneWay_ = oneWay;
    if (physics_ && physics_->world().IsValid(id_)) physics_->world().SetOneWay(id_, oneWay);
}

void Collider2D::MarkShapeChanged() {
    dirty_ = true;
    if (inWorld_) Refresh();
}

Rect Collider2D::bounds() const {
    if (physics_ && physics_->world().IsValid(id_) && inWorld_) return physics_->world().Bounds(id_);
    Vec2 p = transform().position().xy();
    return {p.x, p.y, 0.0f, 0.0f};
}

void Collider2D::Fields(FieldVisitor& v) {
    Vec2 offset = offset_;
    bool isTrigger = isTrigger_;
    float friction = friction_, bounciness = bounciness_;
    bool oneWay = oneWay_;
    v.Field("offset", offset);
    v.Field("isTrigger", isTrigger);
    v.Field("oneWay", oneWay);
    v.Field("friction", friction);
    v.Field("bounciness", bounciness);
    if (!v.IsReading()) return;
    SetOffset(offset);
    SetTrigger(isTrigger);
    SetOneWay(oneWay);
    if (friction >= 0.0f) {
        SetFriction(friction);
    } else {
        ReportField(*this, "friction", "must be 0 or more; keeps the previous value");
    }
    if (bounciness >= 0.0f) {
        SetBounciness(bounciness);
    } else {
        ReportField(*this, "bounciness", "must be 0 or more; keeps the previous value");
    }
}

void Collider2D::OnCreate() { physics_.Register(*this); }

void Collider2D::OnEnable() {
    inWorld_ = true;
    if (physics_->world().IsValid(id_)) {
        physics_->world().SetEnabled(id_, true);
        Refresh();  // the entity may have moved, turned or changed layer while the collider was off
    } else {
        Attach();
    }
}

void Collider2D::OnDisable() {
    inWorld_ = false;
    // Disabling keeps the collider's place in the world, so that the contacts it leaves end with exit
    // callbacks. A destroy ends them silently instead (OnDestroy follows at once).
    if (IsDestroyRequested()) return;
    if (physics_ && physics_->world().IsValid(id_)) physics_->world().SetEnabled(id_, false);
}

void Collider2D::OnDestroy() {
    if (!physics_) return;
    RemoveFromWorld();
    physics_.Unregister(*this);
}

Body2D* Collider2D::FindBody() const {
    for (const Entity* e = &entity(); e; e = e->transform().parent() ? &e->transform().parent()->entity() : nullptr) {
        if (Body2D* body = e->GetComponent<Body2D>(); body && body->HasBody()) return body;
    }
    return nullptr;
}

void Collider2D::Attach() {
    PhysicsWorld& world = physics_->world();
    Body2D* body = FindBody();
    if (body != body_) {
        if (body_) std::erase(body_->colliders_, this);
        body_ = body;
        bodyTransform_ = body_ ? &body_->transform() : nullptr;
        if (body_) body_->colliders_.push_back(this);
    }
    if (!body_ && !world.IsValid(staticBody_)) {
        physics2d_detail::Pose2D pose = PoseOf(transform());
        staticBody_ = world.CreateBody({.type = BodyType::Static, .position = pose.position, .angle = pose.angle});
    }
    BuildInWorld(BodyShape());
    if (body_ && world.IsValid(staticBody_)) {
        world.DestroyBody(staticBody_);
        staticBody_ = {};
    }
}

void Collider2D::RemoveFromWorld() {
    PhysicsWorld& world = physics_->world();
    if (world.IsValid(id_)) {
        physics_->Bind(id_, nullptr);
        world.DestroyCollider(id_);
    }
    id_ = {};
    if (world.IsValid(staticBody_)) world.DestroyBody(staticBody_);
    staticBody_ = {};
    if (body_) std::erase(body_->colliders_, this);
    body_ = nullptr;
    bodyTransform_ = nullptr;
}

void Collider2D::Refresh() {
    if (!inWorld_) return;
    PhysicsWorld& world = physics_->world();
    const Transform& own = transform();
    int layer = entity().layer();
    if (layer != layer_) {
        layer_ = layer;
        if (world.IsValid(id_)) world.SetLayer(id_, layer);
    }
    std::uint64_t stamp = ChainStamp(own);
    if (stamp == stamp_ && !dirty_) return;
    // On its own body's entity a collider's shape depends only on the entity's scale and turn (a turn
    // about y mirrors it): a walker moved by code every frame then skips rebuilding and comparing it. On
    // a child at the body entity's origin (a walker's trigger area) it depends on those and on the
    // child's own turn and scale.
    const bool onBodyEntity = bodyTransform_ == &own;
    const bool atBodyOrigin = body_ && !onBodyEntity && own.parent() == bodyTransform_ && own.localPosition() == Vec3{};
    const Transform& frame = atBodyOrigin ? *bodyTransform_ : own;
    // A root's world scale and turn are its local ones (what lossyScale and rotation return for it).
    const Vec3 scale = frame.parent() ? frame.lossyScale() : frame.localScale();
    const Quat turn = frame.parent() ? frame.rotation() : frame.localRotation();
    const Vec3 localScale = atBodyOrigin ? own.localScale() : Vec3{};
    const Quat localTurn = atBodyOrigin ? own.localRotation() : Quat{0, 0, 0, 0};
    auto same = [](const Quat& a, const Quat& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
    if ((onBodyEntity || atBodyOrigin) && !dirty_ && scale == builtScale_ && same(turn, builtTurn_) &&
        localScale == builtLocalScale_ && same(localTurn, builtLocalTurn_) && HasLiveId(world)) {
        stamp_ = stamp;
        return;
    }
    builtScale_ = scale;
    builtTurn_ = turn;
    builtLocalScale_ = localScale;
    builtLocalTurn_ = localTurn;
    if (!body_ && !world.IsValid(staticBody_)) return Attach();
    if (!body_) {
        physics2d_detail::Pose2D pose = PoseOf(own);
        world.SetPose(staticBody_, pose.position, pose.angle);
    }
    ColliderShape& shape = scratchShape_;
    BodyShapeInto(shape);
    if ((shape == builtShape_ || (hasSameShape_ && shape == sameShape_)) && HasLiveId(world)) {
        stamp_ = stamp;
        dirty_ = false;
        return;
    }
    BuildInWorld(shape);
}

bool Collider2D::HasLiveId(const PhysicsWorld& world) {
    const std::uint64_t releases = world.colliderReleaseCount();
    if (liveId_ == id_ && liveAt_ == releases && !id_.IsNull()) return true;
    if (!world.IsValid(id_)) return false;
    liveId_ = id_;
    liveAt_ = releases;
    return true;
}

ColliderDef Collider2D::Def(const ColliderShape& shape) const {
    return {.shape = shape,
            .isTrigger = isTrigger_,
            .friction = friction_,
            .bounciness = bounciness_,
            .layer = entity().layer(),
            .oneWay = oneWay_};
}

void Collider2D::BuildInWorld(const ColliderShape& shape) {
    PhysicsWorld& world = physics_->world();
    stamp_ = ChainStamp(transform());
    dirty_ = false;
    std::swap(builtShape_, sameShape_);  // the previous description, kept in case the world keeps its shape
    builtShape_ = shape;
    hasSameShape_ = false;
    layer_ = entity().layer();
    std::string problem = ShapeProblem(shape);
    if (!problem.empty()) {
        // An unusable shape (a zero scale, bad points) keeps the collider out of the world until it is
        // usable again; the problem is told once, not every step.
        if (problem != problem_) ReportField(*this, "shape", "unusable at the entity's scale: " + problem);
        problem_ = problem;
        if (world.IsValid(id_)) {
            physics_->Bind(id_, nullptr);
            world.DestroyCollider(id_);
        }
        id_ = {};
        return;
    }
    problem_.clear();
    BodyId target = body_ ? body_->id_ : staticBody_;
    if (!world.IsValid(id_)) {
        id_ = world.CreateCollider(target, Def(shape));
        physics_->Bind(id_, this);
        if (!inWorld_) world.SetEnabled(id_, false);
    } else if (world.BodyOf(id_) != target) {
        world.MoveToBody(id_, target, shape);
    } else if (!world.SetShape(id_, shape)) {
        hasSameShape_ = true;  // the previous description and this one give the same shape
    }
}

ColliderShape Collider2D::BodyShape() const {
    ColliderShape out;
    BodyShapeInto(out);
    return out;
}

void Collider2D::BodyShapeInto(ColliderShape& out) const {
    // The entity's world matrix, taken into the frame of the body: p_body = R(-angle) * (world - origin).
    // On the body's own entity the origin is the entity's own position, so the translation is exactly 0.
    const Transform& bodyTransform = body_ ? body_->transform() : transform();
    physics2d_detail::Pose2D frame = PoseOf(bodyTransform);
    Mat4 m = transform().LocalToWorld();
    float c = std::cos(frame.angle * kDegToRad), s = std::sin(frame.angle * kDegToRad);
    if (frame.angle == 0.0f) c = 1.0f, s = 0.0f;
    auto toBody = [&](Vec2 v) { return Vec2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
    Vec2 col0 = toBody({m.m[0][0], m.m[0][1]});
    Vec2 col1 = toBody({m.m[1][0], m.m[1][1]});
    Vec2 origin = &bodyTransform == &transform() ? Vec2{} : toBody(Vec2{m.m[3][0], m.m[3][1]} - frame.position);
    auto map = [&](Vec2 q) { return origin + col0 * q.x + col1 * q.y; };

    const ColliderShape local = LocalShape();
    auto points = [&out]() -> std::vector<Vec2>& {
        if (!std::holds_alternative<PolygonShape>(out)) out = PolygonShape{};
        std::vector<Vec2>& p = std::get<PolygonShape>(out).points;
        p.clear();
        return p;
    };
    if (const auto* box = std::get_if<BoxShape>(&local)) {
        Vec2 h = box->size * 0.5f;
        std::vector<Vec2>& p = points();
        p.push_back(map(box->center + Vec2{-h.x, -h.y}));
        p.push_back(map(box->center + Vec2{h.x, -h.y}));
        p.push_back(map(box->center + Vec2{h.x, h.y}));
        p.push_back(map(box->center + Vec2{-h.x, h.y}));
        return;
    }
    if (const auto* circle = std::get_if<CircleShape>(&local)) {
        float scale = std::max(col0.Length(), col1.Length());
        out = CircleShape{circle->radius * scale, map(circle->center)};
        return;
    }
    std::vector<Vec2>& p = points();
    for (Vec2 q : std::get<PolygonShape>(local).points) p.push_back(map(q));
}

}  // namespace ms
