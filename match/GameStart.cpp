#include "match/GameStart.h"

#include "match/Move.h"
#include "match/PlayerAimWeapon.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

void GameStart::Fields(FieldVisitor& v) {
    v.Field("move", move);
    v.Field("spawner", spawner);
    v.Field("playerAimWeaponRight", playerAimWeaponRight);
    v.Field("playerAimWeaponLeft", playerAimWeaponLeft);
    v.Field("shootingScript", shootingScript);
    v.Field("arrowCanvas", arrowCanvas);
    v.Field("buttonCanvas", buttonCanvas);
}

void GameStart::Start() {
    // Only disabling: whether the match behaviours have run their own Start yet does not matter.
    move->SetEnabled(false);
    spawner->SetEnabled(false);
    playerAimWeaponLeft->SetEnabled(false);
    playerAimWeaponRight->SetEnabled(false);
    shootingScript->SetEnabled(false);
    arrowCanvas->SetEnabled(false);
    buttonCanvas->SetEnabled(false);
}

}  // namespace ms::match
