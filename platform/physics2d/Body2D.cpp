/*
 * Keeps an entity's transform and its body in the physics world in step, and holds the body's
 * settings while there is none. Setters store their value and pass it on when a body exists;
 * OnCreate builds the body from the stored values. After that, TeleportToTransform carries the
 * transform to the body and WriteTransform carries the body's motion back. Both rely on the last
 * written pose, the mirror flag and the chain stamp, so these must change together. OnDestroy
 * hands the attached colliders on before the body goes.
 */
#include "platform/physics2d/Body2D.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace ms {

using physics2d_detail::ChainStamp;
using physics2d_detail::PoseOf;
using physics2d_detail::ReportField;

namespace {

const char* BodyTypeName(BodyType type) {
    switch (type) {
        case BodyType::Dynamic: return "dynamic";
        case BodyType::Kinematic: return "kinematic";
        case BodyType::Static: return "static";
    }
    // Reached only when the value matches none of the cases above.
    return "dynamic";
}

// Compares against BodyTypeName, so reading accepts exactly what writing produces; case counts,
// and "Dynamic" gives nullopt.
std::optional<BodyType> ParseBodyType(const std::string& name) {
    for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic, BodyType::Static}) {
        if (name == BodyTypeName(type)) return type;
    }
    return std::nullopt;
}

std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

/// Every collider on `entity` and its descendants, parents first.
void CollectColliders(Entity& entity, std::vector<Collider2D*>& out) {
    for (Collider2D* c : entity.GetComponents<Collider2D>()) out.push_back(c);
    for (Transform* child : entity.transform().children()) CollectColliders(child->entity(), out);
}

}  // namespace

// The setters and getters here ask this before they use id_; it is false before OnCreate and again
// once OnDestroy has cleared the id.
bool Body2D::HasBody() const { return physics_ && physics_->world().IsValid(id_); }

void Body2D::SetBodyType(BodyType type) {
    bodyType_ = type;
    if (HasBody()) physics_->world().SetType(id_, type);
}

void Body2D::SetMass(float mass) {
    assert(mass > 0.0f && std::isfinite(mass) && "Body2D::SetMass: mass must be above 0");
    // Asserts vanish in release builds, so the bad value is turned away here too and the old mass
    // stays. Writing the test as !(mass > 0) also catches NaN, for which every ordering comparison
    // is false.
    if (!(mass > 0.0f) || !std::isfinite(mass)) return;
    mass_ = mass;
    if (HasBody()) physics_->world().SetMass(id_, mass);
}

void Body2D::SetGravityScale(float scale) {
    assert(std::isfinite(scale) && "Body2D::SetGravityScale: the scale must be finite");
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (HasBody()) physics_->world().SetGravityScale(id_, scale);
}

void Body2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (HasBody()) physics_->world().SetFixedRotation(id_, fixed);
}

void Body2D::SetLinearDrag(float drag) {
    assert(drag >= 0.0f && std::isfinite(drag) && "Body2D::SetLinearDrag: drag must be 0 or more");
    if (!(drag >= 0.0f) || !std::isfinite(drag)) return;
    linearDrag_ = drag;
    if (HasBody()) physics_->world().SetLinearDrag(id_, drag);
}

// While a body exists the world holds the current velocity and velocity_ may be stale; OnDestroy
// copies it back.
Vec2 Body2D::velocity() const { return HasBody() ? physics_->world().Velocity(id_) : velocity_; }

void Body2D::SetVelocity(Vec2 velocity) {
    assert(IsFinite(velocity) && "Body2D::SetVelocity: velocity must be finite");
    if (!IsFinite(velocity)) return;
    if (HasBody()) {
        physics_->world().SetVelocity(id_, velocity);
    } else {
        // Kept for OnCreate, which starts the body with it.
        velocity_ = velocity;
    }
}

void Body2D::AddForce(Vec2 force, ForceMode mode) {
    assert(IsFinite(force) && "Body2D::AddForce: force must be finite");
    // Without a body the force is dropped, not saved up as a velocity would be.
    if (HasBody() && IsFinite(force)) physics_->world().AddForce(id_, force, mode);
}

Vec2 Body2D::position() const { return HasBody() ? physics_->world().Position(id_) : transform().position().xy(); }

float Body2D::rotation() const { return HasBody() ? physics_->world().Angle(id_) : PoseOf(transform()).angle; }

bool Body2D::IsAwake() const { return HasBody() && physics_->world().IsAwake(id_); }

// Saves and loads through the same local copies. They start with the current values, so a field
// the visitor leaves alone is set back to what it was. Loading goes through the setters, which
// also update a live body; a rejected type, mass or drag is reported and the old value stays.
void Body2D::Fields(FieldVisitor& v) {
    std::string type = BodyTypeName(bodyType_);
    float mass = mass_, gravityScale = gravityScale_, linearDrag = linearDrag_;
    bool fixedRotation = fixedRotation_;
    Vec2 vel = velocity();
    v.Field("bodyType", type);
    v.Field("mass", mass);
    v.Field("gravityScale", gravityScale);
    v.Field("fixedRotation", fixedRotation);
    v.Field("linearDrag", linearDrag);
    v.Field("velocity", vel);
    if (!v.IsReading()) return;

    if (std::optional<BodyType> parsed = ParseBodyType(type)) {
        SetBodyType(*parsed);
    } else {
        ReportField(*this, "bodyType",
                    "expected \"dynamic\", \"kinematic\" or \"static\", not \"" + type + "\"; keeps \"" +
                        BodyTypeName(bodyType_) + "\"");
    }
    if (mass > 0.0f) {
        SetMass(mass);
    } else {
        ReportField(*this, "mass", "must be above 0, not " + Number(mass) + "; keeps " + Number(mass_));
    }
    SetGravityScale(gravityScale);
    SetFixedRotation(fixedRotation);
    if (linearDrag >= 0.0f) {
        SetLinearDrag(linearDrag);
    } else {
        ReportField(*this, "linearDrag",
                    "must be 0 or more, not " + Number(linearDrag) + "; keeps " + Number(linearDrag_));
    }
    SetVelocity(vel);
}

void Body2D::OnCreate() {
    // Must come first: the next line already reaches the world through physics_.
    physics_.Register(*this);
    PhysicsWorld& world = physics_->world();
    physics2d_detail::Pose2D pose = PoseOf(transform());
    id_ = world.CreateBody({.type = bodyType_,
                            .position = pose.position,
                            .angle = pose.angle,
                            .mass = mass_,
                            .gravityScale = gravityScale_,
                            .fixedRotation = fixedRotation_,
                            .linearDrag = linearDrag_,
                            .velocity = velocity_});
    if (!enabled()) world.SetEnabled(id_, false);
    mirrored_ = pose.mirrored;
    // Read back from the world instead of taken from pose, because WriteTransform compares for
    // exact equality and any rounding inside the world would look like motion.
    writtenPosition_ = world.Position(id_);
    writtenAngle_ = world.Angle(id_);
    stamp_ = ChainStamp(transform());
    // Colliders that are already in the world (static, or on an ancestor's body) come over to this body.
    std::vector<Collider2D*> colliders;
    CollectColliders(entity(), colliders);
    for (Collider2D* c : colliders) {
        if (c->inWorld_) c->Attach();
    }
}

void Body2D::OnEnable() {
    if (HasBody()) physics_->world().SetEnabled(id_, true);
}

void Body2D::OnDisable() {
    // A destroy ends the body's contacts silently in OnDestroy, which follows at once.
    if (HasBody() && !IsDestroyRequested()) physics_->world().SetEnabled(id_, false);
}

void Body2D::OnDestroy() {
    if (!physics_) return;
    PhysicsWorld& world = physics_->world();
    // Has to happen before id_ is cleared, as velocity() then falls back to velocity_ and the
    // body's last speed would be lost.
    velocity_ = velocity();
    BodyId old = id_;
    id_ = {};  // from here on the colliders look past this body
    // Takes the list out of the member first, so the loop does not walk colliders_ while colliders
    // are being detached and attached.
    std::vector<Collider2D*> attached = std::exchange(colliders_, {});
    for (Collider2D* c : attached) {
        // A fresh world collider, so that the contacts of the destroyed body end without callbacks on
        // either side; it then joins the next body up, or stands static where the entity is.
        c->RemoveFromWorld();
        if (!c->IsDestroyRequested() && c->inWorld_) c->Attach();
    }
    world.DestroyBody(old);
    physics_.Unregister(*this);
}

// Moves the body to where the transform is now and records the caller's stamp as the state both
// agree on. The angle and flip are cached, so an entity that only slides skips PoseOf.
void Body2D::TeleportToTransform(std::uint64_t stamp) {
    const Mat4 m = transform().LocalToWorld();
    // Comparing bits makes the cache test exact: 0.0 and -0.0 count as different, and a NaN
    // matches itself instead of forcing a new pose on each call.
    auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    const std::array<std::uint32_t, 4> plane{bits(m.m[0][0]), bits(m.m[0][1]), bits(m.m[1][0]), bits(m.m[1][1])};
    if (!hasTeleportPlane_ || plane != teleportPlane_) {
        // The angle and the flip depend on nothing else (see PoseOf).
        physics2d_detail::Pose2D pose = PoseOf(m);
        teleportPlane_ = plane;
        teleportAngle_ = pose.angle;
        teleportMirrored_ = pose.mirrored;
        hasTeleportPlane_ = true;
    }
    physics_->world().SetPose(id_, {m.m[3][0], m.m[3][1]}, teleportAngle_, writtenPosition_, writtenAngle_);
    mirrored_ = teleportMirrored_;
    stamp_ = stamp;
}

// Copies the body's pose to the transform if it moved since the last exchange, and returns whether
// it did. A resting body leaves the transform untouched.
bool Body2D::WriteTransform() {
    Vec2 p;
    float angle;
    physics_->world().Pose(id_, p, angle);
    if (p == writtenPosition_ && angle == writtenAngle_) return false;
    Transform& t = transform();
    // The simulation is flat, so the entity's own depth is kept.
    if (p != writtenPosition_) t.SetPosition({p.x, p.y, t.position().z});
    if (angle != writtenAngle_) {
        // Turn about the entity's own z axis, keeping any flip about x or y the scene gave it. Under a
        // flip, a turn of the local z angle turns the world the other way. (A flip only comes or goes with
        // a change of the transform, which teleports the body and looks at the flip again.)
        float delta = angle - writtenAngle_;
        // For example, a body turning from 10 to 15 gives a delta of 5; on a mirrored entity with
        // a local z of 30 this becomes -5, and the local angle ends at 25.
        if (mirrored_) delta = -delta;
        Vec3 euler = t.localEulerAngles();
        // Adding the change, not setting the angle, preserves whatever rotation the parents
        // contribute. fmod keeps the sign: 350 + 20 becomes 10, and -350 - 20 becomes -10.
        euler.z = std::fmod(euler.z + delta, 360.0f);
        t.SetLocalEulerAngles(euler);
    }
    writtenPosition_ = p;
    writtenAngle_ = angle;
    // Taken after the writes above, so that the stamp covers them and they are not mistaken for a
    // move made from outside.
    stamp_ = ChainStamp(t);
    return true;
}

}  // namespace ms
