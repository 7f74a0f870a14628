/*
 * Owns the Bullet bodies and gives callers handles made of a slot index and a generation. Calls
 * that take a handle look up the slot first, so an outdated handle changes nothing or yields a
 * default value. Bullet takes a body's collision group and mask when it is added, so a change of
 * layer or matrix removes the body and adds it again. Adding, removing or moving static colliders
 * also marks the ray data as outdated, and the next ray cast rebuilds it.
 */
#include "platform/physics3d/PhysicsWorld3D.h"

#include <cassert>
#include <cmath>

#include "platform/physics3d/PhysicsWorld3DImpl.h"

namespace ms {

using namespace physics3d_detail;

namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

// Fills `triangles` for a mesh only. Bullet's mesh shape points to that triangle data without
// owning it, so the caller must keep the data for as long as the shape.
std::unique_ptr<btCollisionShape> MakeShape(const Shape3D& shape, std::unique_ptr<btTriangleMesh>& triangles) {
    // Bullet's box takes half sizes, measured from the centre.
    if (auto* box = std::get_if<BoxShape3D>(&shape)) return std::make_unique<btBoxShape>(ToBt(box->size * 0.5f));
    if (auto* sphere = std::get_if<SphereShape3D>(&shape)) return std::make_unique<btSphereShape>(sphere->radius);
    if (auto* capsule = std::get_if<CapsuleShape3D>(&shape)) return MakeCapsule(*capsule);
    const auto& mesh = std::get<MeshShape3D>(shape);
    triangles = std::make_unique<btTriangleMesh>();
    // Indices are used unchecked here; ShapeProblem3D has to have passed the mesh first.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        triangles->addTriangle(ToBt(mesh.vertices[mesh.indices[t]]), ToBt(mesh.vertices[mesh.indices[t + 1]]),
                               ToBt(mesh.vertices[mesh.indices[t + 2]]));
    return std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
}

}  // namespace

namespace physics3d_detail {
std::unique_ptr<btCapsuleShape> MakeCapsule(const CapsuleShape3D& capsule) {
    // Bullet's capsule height is the distance between the cap centres: a full height of 2 with
    // radius 0.5 gives 1.
    return std::make_unique<btCapsuleShape>(capsule.radius, std::max(capsule.height - 2.0f * capsule.radius, 0.0f));
}
}  // namespace physics3d_detail

// Returns empty text for a usable shape, else the first problem found. Create asserts on a
// problem, while SetShape and the capsule queries quietly refuse the shape.
std::string ShapeProblem3D(const Shape3D& shape) {
    if (auto* box = std::get_if<BoxShape3D>(&shape)) {
        if (!Positive(box->size.x) || !Positive(box->size.y) || !Positive(box->size.z))
            return "size must be finite and above 0 on every axis";
    } else if (auto* sphere = std::get_if<SphereShape3D>(&shape)) {
        if (!Positive(sphere->radius)) return "radius must be finite and above 0";
    } else if (auto* capsule = std::get_if<CapsuleShape3D>(&shape)) {
        if (!Positive(capsule->radius)) return "radius must be finite and above 0";
        if (!std::isfinite(capsule->height) || capsule->height < 2.0f * capsule->radius)
            return "height must be finite and at least twice the radius";
    } else {
        const auto& mesh = std::get<MeshShape3D>(shape);
        if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0)
            return "triangles must be a whole number (at least one) of index triples";
        for (uint32_t i : mesh.indices)
            if (i >= mesh.vertices.size()) return "a triangle index points past the vertices";
        for (const Vec3& v : mesh.vertices)
            if (!IsFinite(v)) return "vertices must be finite";
    }
    return {};
}

// A slot is reused after Destroy, so the index alone is not enough: the generation must match too,
// or an old handle would reach the new collider.
Slot* PhysicsWorld3D::Impl::Find(ColliderId3D id) {
    if (id.IsNull() || id.index >= slots.size()) return nullptr;
    Slot& s = slots[id.index];
    return s.live && s.generation == id.generation ? &s : nullptr;
}

const Slot* PhysicsWorld3D::Impl::Find(ColliderId3D id) const { return const_cast<Impl*>(this)->Find(id); }

const Slot* PhysicsWorld3D::Impl::SlotOf(const btCollisionObject* object, ColliderId3D* id) const {
    // Create stores the slot index in the body. Objects without one carry -1, Bullet's default,
    // and are turned away.
    int index = object ? object->getUserIndex() : -1;
    if (index < 0 || static_cast<size_t>(index) >= slots.size() || !slots[static_cast<size_t>(index)].live)
        return nullptr;
    const Slot& s = slots[static_cast<size_t>(index)];
    if (id) *id = {static_cast<uint32_t>(index), s.generation};
    return &s;
}

// Sorts the enabled colliders for RayCast: static ones go into the grid with their bounds, the
// others into a list of indices that is tested one by one. Since that list holds no positions,
// moving such a collider does not make it outdated.
void PhysicsWorld3D::Impl::RefreshQueryData() {
    if (!queryDataDirty) return;
    queryDataDirty = false;
    std::vector<RayGrid::Item> items;
    movers.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        if (!s.live || !s.enabled) continue;
        if (s.kind != ColliderKind3D::Static) {
            movers.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        btVector3 lo, hi;
        s.body->getAabb(lo, hi);
        items.push_back({static_cast<std::uint32_t>(i), FromBt(lo), FromBt(hi)});
    }
    staticGrid.Build(items);
}

void PhysicsWorld3D::Impl::AddToWorld(Slot& slot) {
    // Any body that enters or leaves the world can change the grid or the list of movers.
    queryDataDirty = true;
    // Bullet pairs objects when each one's group is in the other's mask: the group is the layer's bit and
    // the mask that layer's row of the matrix.
    world.addRigidBody(slot.body.get(), static_cast<int>(LayerBit(slot.layer)),
                       static_cast<int>(matrix.Row(slot.layer)));
}

void PhysicsWorld3D::Impl::RemoveFromWorld(Slot& slot) {
    queryDataDirty = true;
    world.removeRigidBody(slot.body.get());
}

PhysicsWorld3D::PhysicsWorld3D(Vec3 gravity) : impl_(std::make_unique<Impl>()) { SetGravity(gravity); }

// Bullet's world keeps plain pointers to the bodies, so they are taken out while both still exist.
// Disabled bodies have already left it.
PhysicsWorld3D::~PhysicsWorld3D() {
    for (Slot& s : impl_->slots)
        if (s.live && s.enabled) impl_->RemoveFromWorld(s);
}

Vec3 PhysicsWorld3D::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld3D::SetGravity(Vec3 gravity) {
    if (IsFinite(gravity)) impl_->world.setGravity(ToBt(gravity));
}

void PhysicsWorld3D::Step(float dt) {
    // The first test, written this way round, also catches NaN.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Exactly one step of dt: the engine already steps at its own fixed rate.
    impl_->world.stepSimulation(dt, 1, dt);
}

// Takes a free slot or adds one, fills it, builds the shape and body, and only then adds the body
// to the world, because AddToWorld reads the slot's body and layer.
ColliderId3D PhysicsWorld3D::Create(const ColliderDef3D& def) {
    assert(ShapeProblem3D(def.shape).empty() && "check the shape with ShapeProblem3D first");
    uint32_t index;
    if (!impl_->freeSlots.empty()) {
        index = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(impl_->slots.size());
        impl_->slots.emplace_back();
    }
    Slot& s = impl_->slots[index];
    s.live = true;
    s.enabled = true;
    s.kind = def.kind;
    // Bullet's triangle mesh shape is meant for bodies that do not move, so a dynamic mesh becomes
    // static and Kind reports it as such.
    if (s.kind == ColliderKind3D::Dynamic && std::holds_alternative<MeshShape3D>(def.shape))
        s.kind = ColliderKind3D::Static;
    // Unusable values are replaced, not refused: an invalid layer becomes 0, and a mass of 0,
    // below 0 or NaN becomes 1.
    s.layer = IsValidLayer(def.layer) ? def.layer : 0;
    s.mass = Positive(def.mass) ? def.mass : 1.0f;
    s.userData = def.userData;
    s.shape = def.shape;
    s.btShape = MakeShape(s.shape, s.triangles);
    const bool dynamic = s.kind == ColliderKind3D::Dynamic;
    btVector3 inertia(0, 0, 0);
    if (dynamic) s.btShape->calculateLocalInertia(s.mass, inertia);
    // To Bullet a mass of 0 means a body that forces cannot move, which suits both static and
    // kinematic colliders.
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? s.mass : 0.0f, nullptr, s.btShape.get(), inertia);
    info.m_friction = def.friction;
    info.m_restitution = def.bounciness;
    info.m_startWorldTransform = btTransform(ToBt(def.rotation), ToBt(def.position));
    s.body = std::make_unique<btRigidBody>(info);
    // The way back from a Bullet object to its slot; SlotOf reads it in query callbacks.
    s.body->setUserIndex(static_cast<int>(index));
    if (s.kind == ColliderKind3D::Kinematic) {
        s.body->setCollisionFlags(s.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Code, not the simulation, moves a kinematic body, so Bullet must not put it to sleep.
        s.body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (dynamic) s.body->setLinearVelocity(ToBt(def.velocity));
    impl_->AddToWorld(s);
    ++impl_->live;
    return {index, s.generation};
}

void PhysicsWorld3D::Destroy(ColliderId3D id) {
    Slot* s = impl_->Find(id);
    if (!s) return;
    if (s->enabled) impl_->RemoveFromWorld(*s);
    // The body points to the shape and the mesh shape to the triangles, so they are freed in that
    // order.
    s->body.reset();
    s->btShape.reset();
    s->triangles.reset();
    // Replacing the shape also frees the vertices and indices that a mesh would keep in the unused
    // slot.
    s->shape = BoxShape3D{};
    s->live = false;
    impl_->queryDataDirty = true;
    // From here on, handles to the old collider fail in Find, even once the slot is reused.
    ++s->generation;
    // When the counter wraps round, 0 is skipped, so no slot gets that generation by reuse.
    if (s->generation == 0) s->generation = 1;
    impl_->freeSlots.push_back(id.index);
    --impl_->live;
}

bool PhysicsWorld3D::IsValid(ColliderId3D id) const { return impl_->Find(id) != nullptr; }

ColliderKind3D PhysicsWorld3D::Kind(ColliderId3D id) const {
    const Slot* s = impl_->Find(id);
    return s ? s->kind : ColliderKind3D::Static;
}

std::uint64_t PhysicsWorld3D::UserData(ColliderId3D id) const {
    const Slot* s = impl_->Find(id);
    return s ? s->userData : 0;
}

void PhysicsWorld3D::SetShape(ColliderId3D id, const Shape3D& shape) {
    Slot* s = impl_->Find(id);
    if (!s || !ShapeProblem3D(shape).empty()) return;
    // Bullet holds bounds and contacts worked out from the old shape; leaving the world drops them
    // before the shape changes.
    if (s->enabled) impl_->RemoveFromWorld(*s);
    s->shape = shape;
    std::unique_ptr<btTriangleMesh> triangles;
    auto btShape = MakeShape(shape, triangles);
    s->body->setCollisionShape(btShape.get());
    if (s->kind == ColliderKind3D::Dynamic) {
        btVector3 inertia(0, 0, 0);
        btShape->calculateLocalInertia(s->mass, inertia);
        s->body->setMassProps(s->mass, inertia);
    }
    // The old shape is freed only now, when the body already uses the new one, and before the
    // triangles that it points to.
    s->btShape = std::move(btShape);
    s->triangles = std::move(triangles);
    if (s->enabled) impl_->AddToWorld(*s);
}

const Shape3D& PhysicsWorld3D::Shape(ColliderId3D id) const {
    // The function returns a reference, so the answer for an outdated handle needs an object that
    // lives on after the call.
    static const Shape3D none = BoxShape3D{};
    const Slot* s = impl_->Find(id);
    return s ? s->shape : none;
}

Vec3 PhysicsWorld3D::Position(ColliderId3D id) const {
    const Slot* s = impl_->Find(id);
    return s ? FromBt(s->body->getWorldTransform().getOrigin()) : Vec3{};
}

Quat PhysicsWorld3D::Rotation(ColliderId3D id) const {
    const Slot* s = impl_->Find(id);
    return s ? FromBt(s->body->getWorldTransform().getRotation()) : Quat{};
}

void PhysicsWorld3D::SetPose(ColliderId3D id, Vec3 position, Quat rotation) {
    Slot* s = impl_->Find(id);
    if (!s || !IsFinite(position)) return;
    btTransform t(ToBt(rotation), ToBt(position));
    s->body->setWorldTransform(t);
    // Bullet keeps a second pose for interpolation; setting both makes this a jump, with no blend
    // from the old place.
    s->body->setInterpolationWorldTransform(t);
    s->body->activate(true);
    // A static object that moves must tell the broadphase, or queries look in its old place.
    if (s->enabled) impl_->world.updateSingleAabb(s->body.get());
    // The ray grid stores the bounds of static colliders, so their move makes it outdated; for the
    // others the grid holds nothing.
    if (s->kind == ColliderKind3D::Static) impl_->queryDataDirty = true;
}

Vec3 PhysicsWorld3D::Velocity(ColliderId3D id) const {
    const Slot* s = impl_->Find(id);
    return s ? FromBt(s->body->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld3D::SetVelocity(ColliderId3D id, Vec3 velocity) {
    Slot* s = impl_->Find(id);
    if (!s || s->kind != ColliderKind3D::Dynamic || !IsFinite(velocity)) return;
    s->body->setLinearVelocity(ToBt(velocity));
    // A sleeping body would keep its place despite the new velocity.
    s->body->activate(true);
}

void PhysicsWorld3D::SetMass(ColliderId3D id, float mass) {
    Slot* s = impl_->Find(id);
    if (!s || !Positive(mass)) return;
    // The mass is stored for every kind, but only a dynamic body passes it on to Bullet, with an
    // inertia worked out anew from the shape.
    s->mass = mass;
    if (s->kind != ColliderKind3D::Dynamic) return;
    btVector3 inertia(0, 0, 0);
    s->btShape->calculateLocalInertia(mass, inertia);
    s->body->setMassProps(mass, inertia);
}

int PhysicsWorld3D::Layer(ColliderId3D id) const {
    const Slot* s = impl_->Find(id);
    return s ? s->layer : 0;
}

void PhysicsWorld3D::SetLayer(ColliderId3D id, int layer) {
    Slot* s = impl_->Find(id);
    if (!s || !IsValidLayer(layer) || s->layer == layer) return;
    // The removal comes before the new layer is stored and the adding after it, since AddToWorld
    // takes the group and mask from `layer`.
    if (s->enabled) impl_->RemoveFromWorld(*s);
    s->layer = layer;
    if (s->enabled) impl_->AddToWorld(*s);
}

void PhysicsWorld3D::SetEnabled(ColliderId3D id, bool enabled) {
    Slot* s = impl_->Find(id);
    // Without this check an enabled body could be added to the world twice. A disabled one keeps
    // its slot, body and pose and can still be moved.
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    if (enabled)
        impl_->AddToWorld(*s);
    else
        impl_->RemoveFromWorld(*s);
}

size_t PhysicsWorld3D::colliderCount() const { return impl_->live; }

void PhysicsWorld3D::SetLayersCollide(int a, int b, bool collide) {
    // Skipping a pair that already has the wanted state spares every body in both layers the
    // removal and adding below.
    if (!IsValidLayer(a) || !IsValidLayer(b) || impl_->matrix.Collides(a, b) == collide) return;
    impl_->matrix.SetCollides(a, b, collide);
    // Every object of the two layers takes its new row; pairs already made are dropped and found again.
    for (Slot& s : impl_->slots)
        if (s.live && s.enabled && (s.layer == a || s.layer == b)) {
            impl_->RemoveFromWorld(s);
            impl_->AddToWorld(s);
        }
}

bool PhysicsWorld3D::LayersCollide(int a, int b) const {
    // Invalid layers never collide, so callers need not check the numbers first.
    return IsValidLayer(a) && IsValidLayer(b) && impl_->matrix.Collides(a, b);
}

const LayerCollisionMatrix& PhysicsWorld3D::layers() const { return impl_->matrix; }

}  // namespace ms
