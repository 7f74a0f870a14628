#pragma once
// A capsule that code moves with Move: it collides with the level and slides along walls and floors,
// walks up steps of up to `stepOffset` and slopes of up to `slopeLimit` degrees, and no speed carries it
// through a wall. The capsule stays upright and is a collider itself (rays hit it, bodies bump into it).
// Sizes are world units before the entity's scale; `center` is the capsule's centre from the origin.

#include "platform/physics3d/CharacterMotor.h"
#include "platform/physics3d/Collider3D.h"

namespace ms {

/// What the last Move touched (bits).
enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider3D {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float skinWidth = 0.02f;

    /// Moves the entity by `displacement` (world units) as far as the level lets it, sliding along what it
    /// meets; returns the CollisionFlags of the move.
    int Move(Vec3 displacement);
    /// Whether the last Move ended on walkable ground.
    bool IsGrounded() const { return isGrounded_; }
    int collisionFlags() const { return flags_; }
    /// The last Move's actual movement over the frame time (world units per second).
    Vec3 velocity() const { return velocity_; }

    void Fields(FieldVisitor& v) override;

protected:
    Shape3D WorldShape(Vec3 scale) const override;
    ColliderKind3D Kind() const override { return ColliderKind3D::Kinematic; }
    bool IsUpright() const override { return true; }

private:
    CharacterSettings Settings() const;

    bool isGrounded_ = false;
    int flags_ = CollidedNone;
    Vec3 velocity_{};
};

}  // namespace ms
