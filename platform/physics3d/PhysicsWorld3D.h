#pragma once
// The 3D physics world behind the 3D collider, body and character controller components: colliders held
// through generation-checked handles (static ones, dynamic bodies, kinematic ones moved by code), the layer
// collision matrix, ray casts and capsule sweeps. World units, seconds; rotations as quaternions. The
// physics library stays inside PhysicsWorld3D.cpp.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"

namespace ms {

/// Handle of a collider; once it is destroyed the handle reads as invalid, never dangling.
struct ColliderId3D {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: the null handle
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ColliderId3D&) const = default;
};

/// Shapes centred on the collider's position, in world units (scale already applied).
struct BoxShape3D {
    Vec3 size{1.0f, 1.0f, 1.0f};
};
struct SphereShape3D {
    float radius = 0.5f;
};
/// Upright (along the collider's y axis); `height` is the whole length, caps included (at least 2 radii).
struct CapsuleShape3D {
    float radius = 0.5f;
    float height = 2.0f;
};
/// Triangles (three indices each) for static level geometry.
struct MeshShape3D {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};
using Shape3D = std::variant<BoxShape3D, SphereShape3D, CapsuleShape3D, MeshShape3D>;

/// What makes a shape unusable ("radius must be finite and above 0"), or empty when it is fine.
std::string ShapeProblem3D(const Shape3D& shape);

/// Static: never moves by itself. Dynamic: moved by gravity and contacts (mesh shapes cannot be).
/// Kinematic: moved only by code, pushes dynamic bodies, stops nothing of its own.
enum class ColliderKind3D { Static, Dynamic, Kinematic };

struct ColliderDef3D {
    Shape3D shape = BoxShape3D{};
    ColliderKind3D kind = ColliderKind3D::Static;
    Vec3 position{};
    Quat rotation{};
    float mass = 1.0f;  // dynamic only, kilograms
    float friction = 0.5f;
    float bounciness = 0.0f;
    int layer = 0;
    Vec3 velocity{};
    /// Free for the owner (the engine keeps its component's slot here).
    std::uint64_t userData = 0;
};

/// The first collider a ray or sweep meets: where, the surface normal there (towards the query), how far.
struct Hit3D {
    Vec3 point{};
    Vec3 normal{};
    float distance = 0.0f;
    ColliderId3D collider{};
};

class PhysicsWorld3D {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld3D(Vec3 gravity = {0.0f, -9.81f, 0.0f});
    ~PhysicsWorld3D();
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);
    /// Advances dynamic bodies by dt seconds.
    void Step(float dt);

    /// The shape must pass ShapeProblem3D; a mesh cannot be dynamic (it becomes static).
    ColliderId3D Create(const ColliderDef3D& def);
    /// Invalid handles are ignored.
    void Destroy(ColliderId3D id);
    bool IsValid(ColliderId3D id) const;
    ColliderKind3D Kind(ColliderId3D id) const;
    std::uint64_t UserData(ColliderId3D id) const;
    void SetShape(ColliderId3D id, const Shape3D& shape);
    const Shape3D& Shape(ColliderId3D id) const;
    Vec3 Position(ColliderId3D id) const;
    Quat Rotation(ColliderId3D id) const;
    /// Teleports the collider and wakes it (a dynamic body keeps its velocity).
    void SetPose(ColliderId3D id, Vec3 position, Quat rotation);
    Vec3 Velocity(ColliderId3D id) const;
    void SetVelocity(ColliderId3D id, Vec3 velocity);
    void SetMass(ColliderId3D id, float mass);
    int Layer(ColliderId3D id) const;
    void SetLayer(ColliderId3D id, int layer);
    /// A disabled collider takes no part in the simulation or in queries.
    void SetEnabled(ColliderId3D id, bool enabled);
    /// Whether the point lies inside the collider's solid shape (never for meshes: they have no inside).
    bool Contains(ColliderId3D id, Vec3 point) const;
    size_t colliderCount() const;

    // Layer collision matrix (also what a collider's sweeps and a query's mask are checked against).
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    const LayerCollisionMatrix& layers() const;

    /// The nearest collider along the ray within `maxDistance` (kUnlimited: as far as the world goes),
    /// among `mask`'s layers; `ignore` and colliders that contain the origin are passed through.
    std::optional<Hit3D> RayCast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                 LayerMask mask = kDefaultRaycastLayers, ColliderId3D ignore = {}) const;
    /// Sweeps an upright capsule from `from` to `to` (centres); the nearest collider of `mask` it would
    /// touch, skipping `ignore`. A capsule that starts touching reports that collider at distance 0.
    std::optional<Hit3D> SweepCapsule(Vec3 from, Vec3 to, const CapsuleShape3D& capsule, LayerMask mask,
                                      ColliderId3D ignore = {}) const;
    /// How to push an upright capsule at `center` out of what it overlaps among `mask`'s layers: the sum
    /// of each overlap's depth along its normal (zero when it overlaps nothing).
    Vec3 Depenetration(Vec3 center, const CapsuleShape3D& capsule, LayerMask mask, ColliderId3D ignore = {}) const;

    /// The bridge's own state (PhysicsWorld3DImpl.h, seen by the bridge's files only).
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ms
