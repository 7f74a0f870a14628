/*
 * Keeps one collider in the physics world in step with its entity. Build creates it and records
 * the scale, layer and transform stamp it was built from; Sync compares these with the present
 * ones and sends on only what differs. WriteBack goes the other way for dynamic bodies and renews
 * the stamp, so that the two directions do not chase each other. Disabling only switches the
 * collider off in the world, while Rebuild and OnDestroy take it out.
 */
#include "platform/physics3d/Collider3D.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/physics3d/Body3D.h"
#include "platform/physics3d/Physics3D.h"

namespace ms {

namespace {
// A value that changes whenever this transform or any of its ancestors changes or is re-parented.
std::uint64_t ChainStamp(const Transform& transform) {
    // An FNV-style hash over the chain: the address shows a new parent, the version a changed
    // transform.
    std::uint64_t h = 14695981039346656037ull;
    for (const Transform* t = &transform; t; t = t->parent()) {
        h = (h ^ reinterpret_cast<std::uintptr_t>(t)) * 1099511628211ull;
        h = (h ^ t->version()) * 1099511628211ull;
    }
    return h;
}
}  // namespace

Body3D* Collider3D::attachedBody() const {
    Body3D* body = entity().GetComponent<Body3D>();
    // A disabled body counts as none, so its colliders turn static at the next build.
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

ColliderKind3D Collider3D::Kind() const {
    Body3D* body = attachedBody();
    if (!body) return ColliderKind3D::Static;
    return body->isKinematic ? ColliderKind3D::Kinematic : ColliderKind3D::Dynamic;
}

Physics3D& Collider3D::physics() const { return *physics_; }

Vec3 Collider3D::WorldCenter() const { return transform().TransformPoint(center); }

Quat Collider3D::WorldRotation() const { return IsUpright() ? Quat{} : transform().rotation(); }

void Collider3D::Fields(FieldVisitor& v) {
    Vec3 c = center;
    v.Field("center", c);
    v.Field("friction", friction);
    v.Field("bounciness", bounciness);
    if (v.IsReading() && IsFinite(c) && !(c == center)) {
        center = c;
        MarkShapeChanged();
    }
}

void Collider3D::OnCreate() { physics_.Register(*this); }

void Collider3D::OnEnable() {
    if (physics_->world().IsValid(id_)) {
        // The collider stayed in the world while disabled; Sync catches up with what changed
        // meanwhile.
        physics_->world().SetEnabled(id_, true);
        Sync();
    } else {
        Build();
    }
}

void Collider3D::OnDisable() {
    if (physics_ && physics_->world().IsValid(id_)) physics_->world().SetEnabled(id_, false);
}

void Collider3D::OnDestroy() {
    if (!physics_) return;
    // Removal needs the link to the subsystem, so it comes before Unregister.
    Remove();
    physics_.Unregister(*this);
}

void Collider3D::Remove() {
    if (!physics_->world().IsValid(id_)) return;
    // The binding goes first, while the handle still names a live collider.
    physics_->Unbind(id_);
    physics_->world().Destroy(id_);
    id_ = {};
}

void Collider3D::Rebuild() {
    if (!physics_) return;
    Remove();
    // An inactive collider stays out of the world here; OnEnable finds no valid handle and builds
    // it.
    if (IsActiveAndEnabled()) Build();
}

void Collider3D::Build() {
    Vec3 scale = transform().lossyScale();
    Shape3D shape = WorldShape(scale);
    std::string problem = ShapeProblem3D(shape);
    if (!problem.empty()) {
        // Sync may retry a bad shape again and again, so the same problem is logged only once in a
        // row; a successful build clears the memory.
        if (problem != problem_)
            engine().log().Write(std::string(TypeName()) + " on \"" + entity().Path() + "\": " + problem +
                                 "; it collides with nothing");
        problem_ = problem;
        return;
    }
    problem_.clear();
    ColliderDef3D def;
    def.shape = std::move(shape);
    def.kind = Kind();
    def.position = WorldCenter();
    def.rotation = WorldRotation();
    def.friction = friction;
    def.bounciness = bounciness;
    def.layer = entity().layer();
    if (Body3D* body = attachedBody()) {
        def.mass = body->mass;
        def.velocity = body->velocity;
    }
    id_ = physics_->world().Create(def);
    physics_->Bind(id_, this);
    builtScale_ = scale;
    builtLayer_ = def.layer;
    stamp_ = ChainStamp(transform());
    shapeDirty_ = false;
}

void Collider3D::Sync() {
    if (!physics_ || !IsActiveAndEnabled()) return;
    PhysicsWorld3D& world = physics_->world();
    if (!world.IsValid(id_)) {
        if (shapeDirty_) Build();  // a shape that was unusable may be fine now
        return;
    }
    Vec3 scale = transform().lossyScale();
    if (shapeDirty_ || !(scale == builtScale_)) {
        Shape3D shape = WorldShape(scale);
        // An unusable shape leaves the previous one in the world. The scale and the flag are
        // settled either way, so it is not tried again until something changes.
        if (ShapeProblem3D(shape).empty()) world.SetShape(id_, shape);
        builtScale_ = scale;
        shapeDirty_ = false;
    }
    if (entity().layer() != builtLayer_) {
        builtLayer_ = entity().layer();
        world.SetLayer(id_, builtLayer_);
    }
    std::uint64_t stamp = ChainStamp(transform());
    // An unchanged stamp means that no code moved the entity or its ancestors, so the world's pose
    // is left alone.
    if (stamp != stamp_) {
        stamp_ = stamp;
        world.SetPose(id_, WorldCenter(), WorldRotation());
    }
}

void Collider3D::NoteMovedByPhysics() { stamp_ = ChainStamp(transform()); }

void Collider3D::WriteBack() {
    if (!physics_ || !physics_->world().IsValid(id_) || physics_->world().Kind(id_) != ColliderKind3D::Dynamic) return;
    PhysicsWorld3D& world = physics_->world();
    Quat rotation = world.Rotation(id_);
    Vec3 position = world.Position(id_);
    // The body is centred on the shape; the entity's origin sits `center` (turned and scaled) away.
    transform().SetRotation(rotation);
    // Measured after the new rotation is set, since the offset turns with it. With center (0, 1,
    // 0), scale 2 and a half turn about z, the offset is (0, -2, 0), so a body at (5, 3, 0) puts
    // the origin at (5, 5, 0).
    Vec3 offset = transform().TransformPoint(center) - transform().position();
    transform().SetPosition(position - offset);
    NoteMovedByPhysics();
}

}  // namespace ms
