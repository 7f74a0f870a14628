/*
 * Turns the entity's scaled fields into a capsule, lets MoveCharacter sweep it, and carries the
 * result back to the transform, the world's collider and the stored flags. Each Move feeds on the
 * last one, because its grounded state decides whether the next may step up.
 */
#include "platform/physics3d/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/physics3d/Physics3D.h"

namespace ms {

CharacterSettings CharacterController::Settings() const {
    Vec3 s = transform().lossyScale();
    CharacterSettings settings;
    // With radius 0.5, height 2 and scale (2, 0.5, 1), the radius becomes 1 and the height 1,
    // which is raised to 2 so that the caps still fit.
    settings.radius = radius * std::max(std::abs(s.x), std::abs(s.z));
    settings.height = std::max(height * std::abs(s.y), 2.0f * settings.radius);
    settings.stepOffset = stepOffset;
    settings.slopeLimit = slopeLimit;
    settings.skinWidth = skinWidth;
    return settings;
}

// Ignores the scale passed in, because Settings reads it itself; the collider and the swept
// capsule thus get the same size.
Shape3D CharacterController::WorldShape(Vec3) const {
    CharacterSettings s = Settings();
    return CapsuleShape3D{s.radius, s.height};
}

int CharacterController::Move(Vec3 displacement) {
    Physics3D& p = physics();
    PhysicsWorld3D& world = p.world();
    if (!IsFinite(displacement)) return flags_;
    CharacterSettings settings = Settings();
    settings.mask = world.layers().Row(entity().layer());
    Vec3 before = transform().position();
    Vec3 from = WorldCenter();
    CharacterMove move = MoveCharacter(world, from, displacement, settings, id(), isGrounded_);
    // Applies only the difference between centres, so the origin keeps its distance from the
    // capsule's centre.
    transform().SetPosition(before + (move.center - from));
    if (world.IsValid(id())) {
        // The world gets the new pose at once, and the note keeps the next Sync from setting it
        // again.
        world.SetPose(id(), move.center, Quat{});
        NoteMovedByPhysics();
    }
    isGrounded_ = move.below;
    flags_ = (move.sides ? CollidedSides : 0) | (move.above ? CollidedAbove : 0) | (move.below ? CollidedBelow : 0);
    float dt = engine().time().deltaTime();
    velocity_ = dt > 0.0f ? (move.center - from) / dt : Vec3{};
    return flags_;
}

void CharacterController::Fields(FieldVisitor& v) {
    Collider3D::Fields(v);
    float r = radius, h = height;
    v.Field("radius", r);
    v.Field("height", h);
    v.Field("stepOffset", stepOffset);
    v.Field("slopeLimit", slopeLimit);
    v.Field("skinWidth", skinWidth);
    if (v.IsReading()) {
        if (r != radius || h != height) MarkShapeChanged();
        radius = r;
        height = h;
        return;
    }
    // Copies, so that a visitor cannot alter the results of the last Move.
    bool grounded = isGrounded_;
    int flags = flags_;
    Vec3 vel = velocity_;
    v.Field("isGrounded", grounded);
    v.Field("collisionFlags", flags);
    v.Field("velocity", vel);
}

}  // namespace ms
