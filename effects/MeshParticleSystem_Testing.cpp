/*
 * Listens to the aiming character's OnShoot and answers each event with one spawned shell. The
 * event runs through ThrowShell, which draws the random turn, to ShellOf, which is pure geometry
 * and gives the same result for the same arguments.
 */
#include "effects/MeshParticleSystem_Testing.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/ShellSpawner.h"

namespace ms::effects {

MeshParticleSystem_Testing::ShellThrow MeshParticleSystem_Testing::ShellOf(Vec3 gunEndPointPosition, Vec3 shootPosition,
                                                                           float turnDegrees) {
    const Vec3 shootDir = (shootPosition - gunEndPointPosition).Normalized();
    // Negated for shots to the left, so the shell goes up on both sides rather than down on one.
    const float turn = shootDir.x < 0.0f ? -turnDegrees : turnDegrees;
    // With a turn of 90, a shot along +x from (10, 0) starts its shell at (2, 0) flying along +y;
    // a shot along -x starts it at (18, 0) and, turned by -90, also sends it along +y.
    return {gunEndPointPosition - shootDir * kBehindMuzzle, kit::RotateAboutZ(shootDir, turn)};
}

void MeshParticleSystem_Testing::ThrowShell(Vec3 gunEndPointPosition, Vec3 shootPosition) {
    const float turn = engine().random().Range(kTurnMin, kTurnMax);
    const ShellThrow shell = ShellOf(gunEndPointPosition, shootPosition, turn);
    kit::ShellSpawner::Spawn(engine(), shell.position, shell.direction);
}

void MeshParticleSystem_Testing::Start() {
    // characterAimHandler must be set by now, since the subscription is made once, here.
    characterAimHandler->OnShoot.Subscribe(
        *this, [this](characters::CharacterAim_Base* sender, const characters::CharacterAim_Base::OnShootEventArgs& e) {
            CharacterAimHandler_OnShoot(sender, e);
        });
}

void MeshParticleSystem_Testing::CharacterAimHandler_OnShoot(characters::CharacterAim_Base*,
                                                             const characters::CharacterAim_Base::OnShootEventArgs& e) {
    ThrowShell(e.gunEndPointPosition, e.shootPosition);
}

void MeshParticleSystem_Testing::Fields(FieldVisitor& v) { v.Field("characterAimHandler", characterAimHandler); }

}  // namespace ms::effects
