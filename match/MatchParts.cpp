/*
 * Lets an owner treat a group of scene parts as one: Fields binds the references, and SetRunning
 * sends a single flag to all seven.
 */
#include "match/MatchParts.h"

#include "match/Move.h"
#include "match/PlayerAimWeapon.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

void MatchParts::Fields(FieldVisitor& v) {
    v.Field("move", move);
    v.Field("spawner", spawner);
    v.Field("playerAimWeaponRight", playerAimWeaponRight);
    v.Field("playerAimWeaponLeft", playerAimWeaponLeft);
    v.Field("shootingScript", shootingScript);
    v.Field("arrowCanvas", arrowCanvas);
    v.Field("buttonCanvas", buttonCanvas);
}

// No reference is tested before use, so all seven must be assigned before the first call. The flag
// is set outright, not toggled, so repeating a call with the same value asks for the same state.
void MatchParts::SetRunning(bool running) {
    move->SetEnabled(running);
    spawner->SetEnabled(running);
    playerAimWeaponLeft->SetEnabled(running);
    playerAimWeaponRight->SetEnabled(running);
    shootingScript->SetEnabled(running);
    arrowCanvas->SetEnabled(running);
    buttonCanvas->SetEnabled(running);
}

}  // namespace ms::match
