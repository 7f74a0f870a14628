#pragma once
// For scenes that show the gun arms' shot effects (the firing range): raises the OnShoot of the active
// gun arm for every bullet the marine's guns fire. The shot's muzzle is the bullet's spawn point; the point
// shot at is where the bullet's path first meets a collider its layer collides with (the marine's own left
// out), or `range` units along it; the shell leaves at the back of the active gun's barrel. The match does
// not carry this behaviour: there the arms' event stays silent.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms::match {
class PlayerAimWeapon;
class ShootingScript;
struct BulletFiredArgs;
}  // namespace ms::match

namespace ms::effects {

class ShootEventRelay final : public Behaviour {
public:
    Ref<match::ShootingScript> shootingScript;
    Ref<match::PlayerAimWeapon> left;
    Ref<match::PlayerAimWeapon> right;
    float range = 12.0f;  ///< world units: how far an unobstructed shot is drawn
    int shotsRelayed = 0;

    /// The point a bullet fired from `muzzle` at `angle` degrees is drawn to.
    Vec3 ShotEnd(Vec3 muzzle, float angle) const;

    void Fields(FieldVisitor& v) override;
    void Start() override;

private:
    void Relay(const match::BulletFiredArgs& shot);
};

}  // namespace ms::effects
