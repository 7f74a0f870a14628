/*
 * Ties collider components to the physics world. Components are kept in one list, and a second
 * table, indexed by handle, turns the handle from a world query back into a component and its
 * entity. A fixed step runs sync, world step and write-back in that order, so the world sees moves
 * made by code before it simulates, and entities receive only finished poses. Scene settings are
 * read into gravity and the layer matrix, and unloading a scene puts both back to their defaults.
 */
#include "platform/physics3d/Physics3D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics3d/Body3D.h"
#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics3d/CapsuleCollider3D.h"
#include "platform/physics3d/CharacterController.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/physics3d/SphereCollider3D.h"

namespace ms {

Physics3D::Physics3D(Engine& engine) : Subsystem(engine), world_(kDefaultGravity) {}
Physics3D::~Physics3D() = default;

void Physics3D::SetGravity(Vec3 gravity) {
    if (IsFinite(gravity)) world_.SetGravity(gravity);
}

void Physics3D::IgnoreLayerCollision(int a, int b, bool ignore) { world_.SetLayersCollide(a, b, !ignore); }

// An invalid layer number reads as ignored, because the world reports no collision for it.
bool Physics3D::GetIgnoreLayerCollision(int a, int b) const { return !world_.LayersCollide(a, b); }

std::optional<RaycastHit3D> Physics3D::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const {
    auto hit = world_.RayCast(origin, direction, maxDistance, mask);
    if (!hit) return std::nullopt;
    Collider3D* collider = ColliderAt(hit->collider);
    // A hit on a collider without a bound component counts as a miss; the ray is not continued to
    // what lies behind it.
    if (!collider) return std::nullopt;
    return RaycastHit3D{hit->point, hit->normal, hit->distance, collider, &collider->entity()};
}

void Physics3D::SyncTransforms() {
    for (Collider3D* c : colliders_) c->Sync();
}

void Physics3D::FixedStep(float dt) {
    SyncTransforms();
    world_.Step(dt);
    // A write-back may run code that destroys nothing, but the list is copied in case a collider leaves.
    const std::vector<Collider3D*> colliders = colliders_;
    for (Collider3D* c : colliders) c->WriteBack();
}

void Physics3D::SceneSettings(FieldVisitor& v) {
    Vec3 g = gravity();
    v.Field("gravity3D", g);
    // A gravity that is not finite is dropped here, which leaves the current one in force.
    if (v.IsReading()) SetGravity(g);
    // "ignoreLayerCollisions3D": [["Player", "Debris"], ...]: pairs of layer names (or numbers as text).
    std::vector<std::vector<std::string>> pairs;
    v.Field("ignoreLayerCollisions3D", pairs);
    if (!v.IsReading()) return;
    const Scene& scene = engine().scene();
    auto layer = [&](const std::string& name) {
        int n = scene.LayerNumber(name);
        // Text that names no layer may still be a number: "12" becomes 12, while "-1" and "123"
        // are turned down. The limit of two digits also keeps std::stoi from throwing.
        if (n < 0 && !name.empty() && name.size() <= 2 && name.find_first_not_of("0123456789") == std::string::npos)
            n = std::stoi(name);
        return IsValidLayer(n) ? n : -1;
    };
    for (const auto& pair : pairs) {
        const int a = pair.size() == 2 ? layer(pair[0]) : -1;
        const int b = pair.size() == 2 ? layer(pair[1]) : -1;
        if (a < 0 || b < 0) {
            engine().log().Write("Scene settings: ignoreLayerCollisions3D: an entry is not a pair of layers");
            continue;
        }
        IgnoreLayerCollision(a, b, true);
    }
}

void Physics3D::OnSceneUnloading() {
    SetGravity(kDefaultGravity);
    // Starting b at a visits each unordered pair once, a layer with itself included. Pairs that
    // already collide return early in the world, so only changed ones cost anything.
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = a; b < kLayerCount; ++b) world_.SetLayersCollide(a, b, true);
}

void Physics3D::Add(Collider3D& collider) { colliders_.push_back(&collider); }

void Physics3D::Remove(Collider3D& collider) { std::erase(colliders_, &collider); }

void Physics3D::Bind(ColliderId3D id, Collider3D* collider) {
    if (id.IsNull()) return;
    if (byIndex_.size() <= id.index) byIndex_.resize(id.index + 1, nullptr);
    byIndex_[id.index] = collider;
}

Collider3D* Physics3D::ColliderAt(ColliderId3D id) const {
    // The table is indexed without the generation, so the world must confirm the handle first;
    // otherwise an old handle would yield the component that now uses the slot.
    if (!world_.IsValid(id) || id.index >= byIndex_.size()) return nullptr;
    return byIndex_[id.index];
}

void InstallPhysics3D(Engine& engine) {
    engine.AddSubsystem<Physics3D>();
    TypeRegistry& types = engine.types();
    types.Register<Body3D>("Body3D");
    types.Register<BoxCollider3D>("BoxCollider3D");
    types.Register<SphereCollider3D>("SphereCollider3D");
    types.Register<CapsuleCollider3D>("CapsuleCollider3D");
    types.Register<MeshCollider3D>("MeshCollider3D");
    types.Register<CharacterController>("CharacterController");
}

}  // namespace ms
