#pragma once
// A 2D rigid body on an entity. It moves the entity's transform after every physics step, and a transform
// moved or turned by code teleports it. Colliders on the entity and its children without a body of their
// own move with it. Destroying the body leaves the entity where it is, its colliders static.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SubsystemLink.h"
#include "platform/physics2d/PhysicsWorld.h"

namespace ms {

class Collider2D;
class Physics2D;

class Body2D final : public Component {
public:
    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    /// Kilograms (> 0), whatever the size of the colliders.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    /// Per step the velocity is multiplied by 1 / (1 + dt * linearDrag).
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);

    /// World units per second. On flat ground at rest or walking, y reads exactly 0.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Force: F acts over the next step (dv = F / m * 0.02). Impulse: dv = F / m at once.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);

    /// The body's position and rotation (degrees) as the last step left them.
    Vec2 position() const;
    float rotation() const;
    bool IsAwake() const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The world's handle while the body exists (between OnCreate and OnDestroy).
    BodyId id() const { return id_; }

private:
    friend class Collider2D;
    friend class Physics2D;

    bool HasBody() const;
    /// Moves the body to where the transform is; `stamp` is the transform chain's stamp now.
    void TeleportToTransform(std::uint64_t stamp);
    /// Moves the transform to where the body is; false when the body has not moved.
    bool WriteTransform();

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    bool fixedRotation_ = false;
    float linearDrag_ = 0.0f;
    Vec2 velocity_{};  ///< the velocity while there is no body

    SubsystemLink<Physics2D> physics_;
    BodyId id_{};
    std::vector<Collider2D*> colliders_;  ///< attached, in attach order
    std::uint64_t stamp_ = 0;             ///< the transform chain's stamp when body and transform last agreed
    Vec2 writtenPosition_{};
    float writtenAngle_ = 0.0f;  ///< the body's angle (degrees, unwrapped) at that time
    bool mirrored_ = false;      ///< the transform flips the body's shapes (see PoseOf)
    /// The plane part of the world matrix (its bits) at the last teleport, whose angle and flip are kept:
    /// a walker moved by code every step keeps its turn, and its atan2 is not taken again.
    std::array<std::uint32_t, 4> teleportPlane_{};
    float teleportAngle_ = 0.0f;
    bool teleportMirrored_ = false;
    bool hasTeleportPlane_ = false;
    std::size_t listIndex_ = 0;
};

}  // namespace ms
