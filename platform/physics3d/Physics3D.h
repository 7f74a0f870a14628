#pragma once
// The 3D physics subsystem: one world per engine, stepped at the engine's fixed step after the
// FixedUpdate callbacks. Each step it moves colliders whose entities code has moved, steps the world and
// writes dynamic bodies' poses back to their entities. Game code reaches it with engine().Get<Physics3D>().

#include <optional>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/physics3d/PhysicsWorld3D.h"

namespace ms {

class Collider3D;
class Entity;

/// The first collider a ray meets. The pointers stay valid until the end of the frame.
struct RaycastHit3D {
    Vec3 point{};
    Vec3 normal{};  ///< the surface normal at the hit, facing the ray
    float distance = 0.0f;
    Collider3D* collider = nullptr;
    Entity* entity = nullptr;
};

class Physics3D final : public Subsystem {
public:
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    explicit Physics3D(Engine& engine);
    ~Physics3D() override;

    Vec3 gravity() const { return world_.gravity(); }
    void SetGravity(Vec3 gravity);
    /// Switches collisions between two layers off (`ignore`) or on again; every scene load starts with
    /// all pairs on.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// The nearest collider along the ray within `maxDistance` (unlimited by default) among `mask`'s
    /// layers; a collider that contains the origin is passed through. It sees colliders where the last
    /// step (or SyncTransforms) left them.
    std::optional<RaycastHit3D> Raycast(Vec3 origin, Vec3 direction, float maxDistance = PhysicsWorld3D::kUnlimited,
                                        LayerMask mask = kDefaultRaycastLayers) const;
    /// Hands entity moves made by code to the world now instead of at the next step.
    void SyncTransforms();

    void FixedStep(float dt) override;
    void SceneSettings(FieldVisitor& v) override;
    void OnSceneUnloading() override;

    PhysicsWorld3D& world() { return world_; }
    const PhysicsWorld3D& world() const { return world_; }

    // Colliders register themselves (see SubsystemLink) and tell which handle is theirs.
    void Add(Collider3D& collider);
    void Remove(Collider3D& collider);
    void Bind(ColliderId3D id, Collider3D* collider);
    void Unbind(ColliderId3D id) { Bind(id, nullptr); }
    /// The component behind a live handle, else nullptr.
    Collider3D* ColliderAt(ColliderId3D id) const;

private:
    PhysicsWorld3D world_;
    std::vector<Collider3D*> colliders_;
    std::vector<Collider3D*> byIndex_;
};

/// Adds the Physics3D subsystem and registers the 3D collider, body and character controller types.
void InstallPhysics3D(Engine& engine);

}  // namespace ms
