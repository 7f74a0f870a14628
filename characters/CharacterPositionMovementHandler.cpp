#include "characters/CharacterPositionMovementHandler.h"

#include <string>

#include "platform/bodyparts/BasicUnit.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/MouseWorld.h"

namespace ms::characters {

void CharacterPositionMovementHandler::Fields(FieldVisitor& v) {
    if (!v.IsReading()) {
        float walkSpeed = speed;
        v.Field("speed", walkSpeed);
        // The kit's live parts as the dump shows them: the main play, the active type and its direction,
        // and the walk animator's remembered direction.
        if (unit_) {
            const UnitAnimation& animation = unit_->Require<UnitAnimation>();
            const SingleAnimation* playing = unit_->Require<UnitSkeleton>().mainAnimation();
            std::string skeleton = playing ? playing->name : "";
            std::string type(animation.GetActiveAnimTypeName());
            std::string direction(DirectionName(animation.GetActiveDirection()));
            v.Field("unitSkeleton", skeleton);
            v.Field("unitAnimation", type);
            v.Field("direction", direction);
        }
        if (walkAnimator_) {
            Vec3 lastMove = walkAnimator_->lastMoveVector();
            v.Field("walkAnimator", lastMove);
        }
    }
    v.Field("targetPosition", targetPosition_);
    if (v.IsReading()) targetPosition_.z = 0.0f;
}

void CharacterPositionMovementHandler::SetTargetPosition(Vec3 targetPosition) {
    targetPosition_ = {targetPosition.x, targetPosition.y, 0.0f};
}

bool CharacterPositionMovementHandler::IsArrived() const {
    return Distance(transform().position(), targetPosition_) <= kArrivalRadius;
}

const UnitAnimation& CharacterPositionMovementHandler::unitAnimation() const {
    if (!unit_)
        throw MissingReference("CharacterPositionMovementHandler on " + entity().Path() +
                               " has no unit skeleton before its first frame");
    return unit_->Require<UnitAnimation>();
}

void CharacterPositionMovementHandler::Start() {
    // The kit's recipe finds "Body", builds the skeleton at frame-rate factor 1 converting through it and
    // writing its mesh there, and advances it every frame in the skeletons' slot, after this Update.
    unit_ = CreateBasicUnit(transform(), nullptr, this);
    UnitAnimation& animation = unit_->Require<UnitAnimation>();
    walkAnimator_ = std::make_unique<WalkAnimator>(animation, animation.GetAnimType("dMarine_Idle"),
                                                   animation.GetAnimType("dMarine_Walk"), 1.0f, 1.0f);
    unit_->SetEnabled(IsActiveAndEnabled());
}

void CharacterPositionMovementHandler::Update() {
    if (!walkAnimator_) unitAnimation();  // reports the missing skeleton
    MovementStep(engine().time().deltaTime());
    // A click counts from the next frame on: this frame's step has been taken towards the old target.
    if (engine().input().GetMouseButtonDown(0)) SetTargetPosition(kit::MouseWorldPosition(engine()));
}

void CharacterPositionMovementHandler::MovementStep(float dt) {
    Vec3 position = transform().position();
    if (Distance(position, targetPosition_) > kArrivalRadius) {
        Vec3 dir = (targetPosition_ - position).Normalized();
        walkAnimator_->SetMoveVector(dir);
        transform().SetPosition(position + dir * (speed * dt));
    } else {
        walkAnimator_->SetMoveVector({});
    }
}

void CharacterPositionMovementHandler::OnEnable() {
    if (unit_) unit_->SetEnabled(true);
}

void CharacterPositionMovementHandler::OnDisable() {
    if (unit_) unit_->SetEnabled(false);
}

void CharacterPositionMovementHandler::OnDestroy() {
    if (unit_) unit_->Destroy();
}

}  // namespace ms::characters
