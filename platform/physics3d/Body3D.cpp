/*
 * Supplies mass, kind and velocity to the colliders on its entity. The world holds the live
 * velocity while one of those colliders is in it; the field is the fallback, and the value a
 * collider starts with when it is built. Enabling and disabling rebuild the colliders, since their
 * kind depends on an active body.
 */
#include "platform/physics3d/Body3D.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/Physics3D.h"

namespace ms {

Vec3 Body3D::Velocity() const {
    if (auto* physics = engine().Find<Physics3D>())
        for (Collider3D* c : entity().GetComponents<Collider3D>())
            if (physics->world().IsValid(c->id())) return physics->world().Velocity(c->id());
    return velocity;
}

void Body3D::SetVelocity(Vec3 v) {
    if (!IsFinite(v)) return;
    velocity = v;
    if (auto* physics = engine().Find<Physics3D>())
        for (Collider3D* c : entity().GetComponents<Collider3D>()) physics->world().SetVelocity(c->id(), v);
}

void Body3D::Fields(FieldVisitor& v) {
    float m = mass;
    v.Field("mass", m);
    v.Field("isKinematic", isKinematic);
    Vec3 current = v.IsReading() ? velocity : Velocity();
    v.Field("velocity", current);
    if (!v.IsReading()) return;
    // The comparison also turns away NaN, and isfinite turns away infinity.
    if (m > 0.0f && std::isfinite(m))
        mass = m;
    else
        engine().log().Write("Body3D on \"" + entity().Path() + "\": mass: must be above 0; keeps " +
                             std::to_string(mass));
    if (IsFinite(current)) velocity = current;
}

void Body3D::RebuildColliders() {
    for (Collider3D* c : entity().GetComponents<Collider3D>()) c->Rebuild();
}

void Body3D::OnEnable() { RebuildColliders(); }
void Body3D::OnDisable() {
    // Must come before the rebuild, which destroys the world's copy; a later enable then starts
    // from this velocity.
    velocity = Velocity();
    RebuildColliders();
}

}  // namespace ms
