#include "match/PlayerAimWeapon.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/joystick/Joystick.h"
#include "platform/skeletal/BoneFollower.h"
#include "platform/skeletal/SkeletalAnimation.h"

namespace ms::match {

void PlayerAimWeapon::Fields(FieldVisitor& v) {
    v.Field("aimBone", aimBone);
    v.Field("skeletonAnimation", skeletonAnimation);
    v.Field("isOn", isOn);
    v.Field("hand", hand);
    v.Field("joystick", joystick);
    v.Field("notMovingDelay", notMovingDelay);
    v.Field("movingDelayJump", movingDelayJump);
    v.Field("runningDelay", runningDelay);
    v.Field("delayAngle", delayAngle);
    v.Field("previousRotation", previousRotation_);
}

void PlayerAimWeapon::Start() {
    skeletonAnimation->updateLocal.Subscribe(*this, [this](SkeletalAnimation* s, const NoArgs&) { UpdateBones(*s); });
}

void PlayerAimWeapon::UpdateBones(SkeletalAnimation&) {
    // The marine's death and the end of a match remove the joystick with the other controls; from then on
    // the arms keep the body's pose instead of reporting the removed control in every frame. A joystick
    // that was never assigned is still reported.
    if (joystick.WasSet() && !joystick) return;
    const float h = joystick->Horizontal();
    const float v = joystick->Vertical();
    const float aim = std::atan2(-h, v);
    if (!aimBone || !isOn) return;

    Bone& arm = aimBone->bone();
    TrackEntry* body = skeletonAnimation->state().GetCurrent(2);
    if (!body) {
        arm.rotation = previousRotation_;
        hand->bone().rotation = kHandRotation;
        engine().log().Write("Pozzzz");
        return;
    }
    const float degrees = aim * 57.29578f;
    const bool running = body->animationName().find("running") != std::string::npos;
    const bool held = h != 0.0f || v != 0.0f;
    float offset;
    const char* line;
    if (running && held) {
        offset = delayAngle;
        line = "Pozdrav1";
    } else if (running) {
        offset = notMovingDelay + runningDelay;
        line = "Pozdrav2";
    } else if (held) {
        offset = movingDelayJump;
        line = "Pozdrav3";
    } else {
        offset = notMovingDelay;
        line = "Pozdrav2";
    }
    const float r = (degrees - offset) * skeletonAnimation->skeleton().scaleX;
    arm.rotation = r;
    previousRotation_ = r;
    hand->bone().rotation = kHandRotation;
    engine().log().Write(line);
}

}  // namespace ms::match
