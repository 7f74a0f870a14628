#pragma once
// The 2D physics world behind the Body2D and collider components: bodies and colliders held through
// generation-checked handles, the layer collision matrix, contact and trigger events buffered during a step
// and handed out after it, and ray, box and overlap queries. All positions are world units, angles degrees.
// The physics library stays inside the PhysicsWorld*.cpp files and their private PhysicsWorldImpl.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"

namespace ms {

enum class BodyType { Dynamic, Kinematic, Static };

/// Force: F acts over one step (dv = F / m * dt). Impulse: velocity changes at once (dv = F / m).
enum class ForceMode { Force, Impulse };

/// Handle of a body; once the body is destroyed the handle reads as invalid, never dangling.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: the null handle
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const BodyId&) const = default;
};

/// Handle of a collider; once the collider is destroyed the handle reads as invalid, never dangling.
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: the null handle
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ColliderId&) const = default;
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position{};
    float angle = 0.0f;  // degrees, counter-clockwise
    float mass = 1.0f;   // kilograms, > 0; the body's mass whatever its colliders' sizes
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    float linearDrag = 0.0f;  // per step: velocity *= 1 / (1 + dt * linearDrag)
    Vec2 velocity{};
};

/// Shapes in the body's own frame (world units, degrees).
struct BoxShape {
    Vec2 size{1.0f, 1.0f};
    Vec2 center{};
    float angle = 0.0f;
    bool operator==(const BoxShape&) const = default;
};
struct CircleShape {
    float radius = 0.5f;
    Vec2 center{};
    bool operator==(const CircleShape&) const = default;
};
/// A convex polygon of 3 to 8 points in any winding order.
struct PolygonShape {
    std::vector<Vec2> points{};
    bool operator==(const PolygonShape&) const = default;
};
using ColliderShape = std::variant<BoxShape, CircleShape, PolygonShape>;

struct ColliderDef {
    ColliderShape shape = BoxShape{};
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
    int layer = 0;  // 0-31
    /// Stops only what comes down onto its top: a body rising, or lower than its top, passes through.
    bool oneWay = false;
};

/// What makes a shape unusable ("size must be finite and at least 0.005"), or empty when it is fine.
std::string ShapeProblem(const ColliderShape& shape);

enum class ContactEventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

/// One contact or trigger event between colliders a and b. For collisions, point and normal (from a
/// towards b) come from the first touch, and relativeVelocity is b's velocity minus a's at that point;
/// trigger events leave them zero.
struct ContactEvent {
    ContactEventKind kind = ContactEventKind::CollisionEnter;
    ColliderId a{};
    ColliderId b{};
    Vec2 point{};
    Vec2 normal{};
    Vec2 relativeVelocity{};
};

/// The first collider a query meets: where, the surface normal there, how far along the query.
struct QueryHit {
    Vec2 point{};
    Vec2 normal{};
    float distance = 0.0f;
    ColliderId collider{};
};

/// Queries never see trigger areas: ground probes, shot rays and grounded tests ask for surfaces, and a
/// pickup's or an enemy's sensing area is none. A ray ignores a collider that contains its origin (a shot
/// from inside its own shooter passes out of it); a box cast that starts overlapping a collider reports it
/// at distance 0 (a grounded test from a collider's own bounds must see the ground it stands on).
class PhysicsWorld {
public:
    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    /// Sweeps moving bodies against static ones between steps so that nothing fast tunnels through a
    /// thin wall (on by default). Scenes whose bodies never outrun their walls in one step can save it.
    bool continuousCollision() const;
    void SetContinuousCollision(bool on);

    /// Splits every Step into this many equal sub-steps (1 to 16; 1 by default). Box2D moves a body at most
    /// 2 units per sub-step, so at a 0.02 s step nothing outruns 100 units/s; n sub-steps lift that to
    /// n x 100 units/s, at n times the cost.
    static constexpr int kMaxSubsteps = 16;
    int substeps() const;
    void SetSubsteps(int substeps);

    /// Advances the simulation by dt seconds and buffers the events of the step for DispatchEvents.
    /// Afterwards a dynamic body resting or walking on flat ground reads a vertical velocity of exactly 0.
    void Step(float dt);
    /// Hands the buffered events to `deliver` in the order they happened, then a TriggerStay for every pair
    /// that already overlapped before the last step and still does. Events of colliders destroyed meanwhile
    /// (also by `deliver` itself) are dropped; `deliver` may create and destroy bodies and colliders.
    void DispatchEvents(const std::function<void(const ContactEvent&)>& deliver);
    /// Number of steps taken so far.
    std::uint64_t stepCount() const;

    // Bodies.
    BodyId CreateBody(const BodyDef& def);
    /// Destroys the body and every collider on it. Invalid handles are ignored.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    BodyType Type(BodyId body) const;
    void SetType(BodyId body, BodyType type);
    Vec2 Position(BodyId body) const;
    /// Degrees, counter-clockwise.
    float Angle(BodyId body) const;
    /// Teleports the body (its velocity stays) and wakes it.
    void SetPose(BodyId body, Vec2 position, float angle);
    /// The same, handing back the pose as Position and Angle now read it.
    void SetPose(BodyId body, Vec2 position, float angle, Vec2& placed, float& placedAngle);
    /// Position and Angle at once.
    void Pose(BodyId body, Vec2& position, float& angle) const;
    Vec2 Velocity(BodyId body) const;
    void SetVelocity(BodyId body, Vec2 velocity);
    float Mass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    void SetGravityScale(BodyId body, float scale);
    void SetFixedRotation(BodyId body, bool fixed);
    void SetLinearDrag(BodyId body, float drag);
    void AddForce(BodyId body, Vec2 force, ForceMode mode = ForceMode::Force);
    bool IsAwake(BodyId body) const;
    /// A disabled body takes no part in the simulation or in queries; its contacts end.
    void SetEnabled(BodyId body, bool enabled);

    // Colliders. The shape must pass ShapeProblem.
    ColliderId CreateCollider(BodyId body, const ColliderDef& def);
    /// Removes the collider; its contacts end without exit events. Invalid handles are ignored.
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    /// Counts the colliders destroyed so far: a handle found valid stays valid while the count stays.
    std::uint64_t colliderReleaseCount() const;
    BodyId BodyOf(ColliderId collider) const;
    const ColliderDef& Def(ColliderId collider) const;
    /// Replaces the shape in place: contacts that go on touching go on without new enter events. Returns
    /// false when the description gives exactly the shape the world already has (the same points in
    /// another order, such as a box mirrored about its centre): then nothing in the world changes.
    bool SetShape(ColliderId collider, const ColliderShape& shape);
    /// Moves the collider to another body with a shape in that body's frame (contacts start anew).
    void MoveToBody(ColliderId collider, BodyId body, const ColliderShape& shape);
    void SetTrigger(ColliderId collider, bool isTrigger);
    void SetFriction(ColliderId collider, float friction);
    void SetBounciness(ColliderId collider, float bounciness);
    void SetLayer(ColliderId collider, int layer);
    void SetOneWay(ColliderId collider, bool oneWay);
    /// A disabled collider is out of the simulation and of queries; its contacts end with exit events.
    void SetEnabled(ColliderId collider, bool enabled);
    /// Axis-aligned world bounds of the collider's shape.
    Rect Bounds(ColliderId collider) const;
    /// All live colliders of a body, in creation order.
    std::vector<ColliderId> CollidersOf(BodyId body) const;

    // Layer collision matrix; contacts already there are re-evaluated in the next step.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Queries. `length`, `distance`: world units, at most kMaxQueryDistance.
    static constexpr float kMaxQueryDistance = 100000.0f;
    std::optional<QueryHit> RayCast(Vec2 origin, Vec2 direction, float length,
                                    LayerMask mask = kDefaultRaycastLayers) const;
    /// Whether the ray meets any collider of `mask` that `accept` takes: the walk stops at the first one
    /// instead of looking for the nearest (ground probes only ask whether there is ground).
    /// `accept` may be asked more than once about the same collider.
    bool RayHitsAny(Vec2 origin, Vec2 direction, float length, LayerMask mask,
                    const std::function<bool(ColliderId)>& accept) const;
    /// Sweeps a box of `size` turned by `angle` from `center` along `direction`; colliders of `ignore`
    /// (the caster's own body) are skipped.
    std::optional<QueryHit> BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                    LayerMask mask = kDefaultRaycastLayers, BodyId ignore = {}) const;
    /// Colliders containing the point, in creation order.
    std::vector<ColliderId> OverlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers) const;
    /// Colliders overlapping the box, in creation order.
    std::vector<ColliderId> OverlapBox(Vec2 center, Vec2 size, float angle,
                                       LayerMask mask = kDefaultRaycastLayers) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ms
