#pragma once
/// Walks the body-part player (its Player_Base) in a straight line, at 50 world
/// units per second, to the last point clicked with the left mouse button (or
/// set by SetTargetPosition), flattened to z = 0: the walk animation on the
/// way, idle once within 1 world unit of the target.

#include "platform/core/Behaviour.h"

namespace ms::characters {

class Player_Base;

class PlayerPositionMovement final : public Behaviour {
public:
    static constexpr float SPEED = 50.0f;
    static constexpr float kArrivalRadius = 1.0f;

    Ref<Player_Base> playerBase;

    /// The point to walk to becomes (x, y, 0) of `targetPosition`.
    void SetTargetPosition(Vec3 targetPosition);
    Vec3 targetPosition() const { return targetPosition_; }
    Vec3 GetPosition() const;
    bool IsArrived() const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    Vec3 targetPosition_{};
};

}  // namespace ms::characters
