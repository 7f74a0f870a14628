#pragma once
// The aiming player's gun in the Shooter arena: it listens to the player's shots and draws each one
// (muzzle flash, tracer, camera shake), and a shot that reaches a living enemy's collider hits that enemy
// with the player as the attacker. Sits beside PlayerAim on the player's entity.

#include "characters/CharacterAim_Base.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms::characters {

class PlayerAim;

class ShooterGun : public Behaviour {
public:
    float shakeIntensity = 0.6f;  ///< world units
    float shakeSeconds = 0.05f;

    int shotsFired = 0;
    int hits = 0;  ///< shots that reached a living enemy

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    void PlayerBase_OnShoot(const CharacterAim_Base::OnShootEventArgs& e);

    Ref<PlayerAim> player_;
};

}  // namespace ms::characters
