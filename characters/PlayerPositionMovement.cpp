/*
 * Moves the character towards one stored target and picks the animation from the remaining
 * distance. Each Update first steps or idles, then polls the mouse for a new target. The target
 * stays at z = 0 however it is set.
 */
#include "characters/PlayerPositionMovement.h"

#include "characters/Player_Base.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/MouseWorld.h"

namespace ms::characters {

void PlayerPositionMovement::Fields(FieldVisitor& v) {
    if (!v.IsReading()) {
        float speed = SPEED;
        v.Field("SPEED", speed);
    }
    v.Field("playerBase", playerBase);
    v.Field("targetPosition", targetPosition_);
    // A target read from data is flattened as in SetTargetPosition, because a stray z would count
    // in the arrival distance.
    if (v.IsReading()) targetPosition_.z = 0.0f;
}

void PlayerPositionMovement::OnCreate() { playerBase = Ref<Player_Base>(Require<Player_Base>()); }

void PlayerPositionMovement::SetTargetPosition(Vec3 targetPosition) {
    targetPosition_ = {targetPosition.x, targetPosition.y, 0.0f};
}

Vec3 PlayerPositionMovement::GetPosition() const { return transform().position(); }

bool PlayerPositionMovement::IsArrived() const {
    return Distance(transform().position(), targetPosition_) <= kArrivalRadius;
}

void PlayerPositionMovement::Update() {
    Vec3 position = transform().position();
    // Beyond the radius the difference cannot be zero, so it has a direction. At 60 frames a
    // second a step is 50 / 60, about 0.83 units.
    if (Distance(position, targetPosition_) > kArrivalRadius) {
        Vec3 dir = (targetPosition_ - position).Normalized();
        playerBase->PlayMoveAnim(dir);
        transform().SetPosition(position + dir * (SPEED * engine().time().deltaTime()));
    } else {
        playerBase->PlayIdleAnim();
    }
    // A click counts from the next frame on: this frame's step has been taken
    // towards the old target.
    if (engine().input().GetMouseButtonDown(0)) SetTargetPosition(kit::MouseWorldPosition(engine()));
}

}  // namespace ms::characters
