/*
 * Subscribes to one arm's OnShoot and plays its effects straight from the event's positions,
 * keeping no state between shots. The arm must be assigned before Start runs.
 */
#include "effects/Testing.h"

#include "effects/WeaponTracer.h"
#include "match/PlayerAimWeapon.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MuzzleFlash.h"
#include "platform/kit/ShellSpawner.h"

namespace ms::effects {

void Testing::Start() {
    playerAimWeapon->OnShoot.Subscribe(
        *this, [this](Object* sender, const match::OnShootEventArgs& e) { PlayerAimWeapon_OnShoot(sender, e); });
}

void Testing::PlayerAimWeapon_OnShoot(Object*, const match::OnShootEventArgs& e) {
    Engine& game = engine();
    kit::CameraShake::Shake(game, kShakeIntensity, kShakeSeconds);
    WeaponTracer::Create(e.gunEndPointPosition, e.shootPosition);
    const Vec3 shootDir = (e.shootPosition - e.gunEndPointPosition).Normalized();
    kit::MuzzleFlash::Show(game, e.gunEndPointPosition, shootDir);
    // The turn is not mirrored by side: a shot along +x throws its shell along +y, one along -x
    // throws it along -y.
    kit::ShellSpawner::Spawn(game, e.shellPosition, kit::RotateAboutZ(shootDir, kShellTurn));
}

void Testing::Fields(FieldVisitor& v) { v.Field("playerAimWeapon", playerAimWeapon); }

}  // namespace ms::effects
