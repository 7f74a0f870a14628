#pragma once
// One gun arm of the marine: after the skeleton has been posed in each update it turns the arm bone
// towards the joystick's direction, with an offset that depends on whether the body runs and whether
// the joystick is held. Only the arm whose `isOn` is set aims; the marine switches them by facing.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace ms {
class BoneFollower;
class Joystick;
class SkeletalAnimation;
}  // namespace ms

namespace ms::match {

/// One shot of a gun arm: the muzzle, the point aimed at and where a spent shell leaves the gun.
struct OnShootEventArgs {
    Vec3 gunEndPointPosition;
    Vec3 shootPosition;
    Vec3 shellPosition;
};

class PlayerAimWeapon : public Behaviour {
public:
    /// Shot effects subscribe here.
    Event<OnShootEventArgs> OnShoot{"OnShoot"};

    Ref<BoneFollower> aimBone;
    Ref<SkeletalAnimation> skeletonAnimation;
    bool isOn = false;
    Ref<BoneFollower> hand;
    Ref<Joystick> joystick;
    float notMovingDelay = 0.0f;   ///< degrees subtracted while the joystick is released
    float movingDelayJump = 0.0f;  ///< degrees while held and the body is not running
    float runningDelay = 0.0f;     ///< extra degrees while running with the joystick released
    float delayAngle = 0.0f;       ///< degrees while running with the joystick held

    /// The hand's rotation on every aiming update, degrees.
    static constexpr float kHandRotation = 23.189f;

    void Fields(FieldVisitor& v) override;
    void Start() override;

    /// The arm update, run inside every skeleton update (also while this behaviour is disabled).
    void UpdateBones(SkeletalAnimation& animated);

    float previousRotation() const { return previousRotation_; }

private:
    float previousRotation_ = 0.0f;
};

}  // namespace ms::match
