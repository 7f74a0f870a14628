#pragma once
// The intro run: while the match is held back it walks the marine to the left with the "walk" animation
// (pushing while its horizontal velocity is above `maxVelocity`, -2 units per second) and keeps the
// scripted enemy idle until a camera sees it. The release of the match destroys this entity.

#include "platform/core/Behaviour.h"

namespace ms {
class Body2D;
class SkeletalAnimation;
}  // namespace ms

namespace ms::match {

class EnemyMove;
class PlayerAimWeapon;

class PlayerInitialMove : public Behaviour {
public:
    Ref<SkeletalAnimation> animation;  ///< the marine's skeleton
    Ref<Body2D> body2D;                ///< the marine's body
    Ref<EnemyMove> enemy;              ///< the intro's scripted enemy
    Ref<PlayerAimWeapon> left;         ///< the gun arm that JumpOff enables
    float maxVelocity = -2.0f;         ///< world units per second; the push acts while vx is above it

    /// The force of the push, in the continuous mode, for every physics step it acts in.
    static constexpr float kPushForce = -15.0f;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

    /// After 0.9 s: the body stands, the left arm aims and the push may stop once the enemy is in view.
    /// Nothing in the game starts it; a scene may.
    Routine JumpOff();

    bool stopAnimation() const { return stopAnimation_; }

private:
    bool stopAnimation_ = false;
};

}  // namespace ms::match
