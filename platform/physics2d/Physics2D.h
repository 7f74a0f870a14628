#pragma once
// The 2D physics subsystem: one world per engine, stepped at the engine's fixed step (0.02 s) after the
// FixedUpdate callbacks. Each step it moves bodies whose transforms code has changed, steps the world,
// writes the bodies' poses back to their transforms, then calls the contact and trigger callbacks of the
// behaviours involved. Game code reaches it with engine().Get<Physics2D>().

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/physics2d/PhysicsWorld.h"

namespace ms {

class Body2D;
class Collider2D;
class Component;
class Entity;
class Transform;

/// The first collider a query meets. The pointers stay valid until the end of the frame.
struct RaycastHit2D {
    Vec2 point{};
    Vec2 normal{};  ///< the surface normal at the hit, pointing back at the query
    float distance = 0.0f;
    Collider2D* collider = nullptr;
    Entity* entity = nullptr;
};

class Physics2D final : public Subsystem {
public:
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    explicit Physics2D(Engine& engine);
    ~Physics2D() override;

    /// World units per second squared; the scene setting "gravity" sets it on every load.
    Vec2 gravity() const { return world_.gravity(); }
    void SetGravity(Vec2 gravity);

    /// Switches collisions (and trigger contacts) between two layers off (`ignore`) or on again. Contacts
    /// already there are re-evaluated in the next step. Every scene load starts with all pairs on.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Queries see solid colliders only, never trigger areas; a ray ignores a collider that contains its
    // origin; a box cast reports a collider it starts in at distance 0. Distances are capped at
    // PhysicsWorld::kMaxQueryDistance. They see the colliders where the last step left them.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = PhysicsWorld::kMaxQueryDistance,
                                        LayerMask mask = kDefaultRaycastLayers) const;
    /// Whether `Raycast` would hit anything, found faster: the first collider met answers, not the nearest.
    bool RaycastHitsAny(Vec2 origin, Vec2 direction, float distance = PhysicsWorld::kMaxQueryDistance,
                        LayerMask mask = kDefaultRaycastLayers) const;
    /// A box of `size` turned by `angle` degrees swept from `origin`; `ignore`'s colliders are skipped.
    std::optional<RaycastHit2D> BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                        LayerMask mask = kDefaultRaycastLayers, const Body2D* ignore = nullptr) const;
    /// The first (oldest) collider containing the point, or nullptr.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = kDefaultRaycastLayers) const;
    /// The first (oldest) collider overlapping the box, or nullptr.
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = kDefaultRaycastLayers) const;
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                           LayerMask mask = kDefaultRaycastLayers) const;

    /// Hands transform changes made by code to the bodies now instead of at the next step.
    void SyncTransforms();

    void FixedStep(float dt) override;
    void SceneSettings(FieldVisitor& v) override;
    void OnSceneUnloading() override;

    /// The world behind the components (bodies, colliders, events).
    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

private:
    friend class Body2D;
    friend class Collider2D;
    template <class>
    friend class SubsystemLink;

    void Add(Body2D& body);
    void Remove(Body2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Bind(ColliderId id, Collider2D* collider);
    Collider2D* ColliderAt(ColliderId id) const;
    void WriteBack();
    void Dispatch(const ContactEvent& event);
    void Deliver(const ContactEvent& event, Collider2D& own, Collider2D& other, bool ownIsA);
    std::optional<RaycastHit2D> ToHit(const std::optional<QueryHit>& hit) const;
    std::vector<Collider2D*> ToColliders(const std::vector<ColliderId>& ids) const;

    PhysicsWorld world_;
    std::vector<Body2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> colliderByIndex_;
};

/// Adds the Physics2D subsystem and registers Body2D and the collider types for scene data.
void InstallPhysics2D(Engine& engine);

namespace physics2d_detail {

/// A value that changes whenever this transform or any of its ancestors changes or is re-parented.
std::uint64_t ChainStamp(const Transform& transform);

/// A transform's pose as a rigid 2D body sees it: world position, rotation in degrees, and whether the
/// transform mirrors (a flip by a negative scale or a 180-degree turn about x or y), which the collider
/// shapes take instead of the body.
struct Pose2D {
    Vec2 position{};
    float angle = 0.0f;
    bool mirrored = false;
};
Pose2D PoseOf(const Transform& transform);
/// The same from the transform's world matrix.
Pose2D PoseOf(const Mat4& world);

/// Reports a bad scene value: "Body2D on \"Marine\": mass: must be above 0; keeps 1".
void ReportField(const Component& component, std::string_view field, std::string_view what);

}  // namespace physics2d_detail

}  // namespace ms
