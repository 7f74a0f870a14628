#include "match/GameStart.h"

#include "match/Move.h"
#include "match/PlayerAimWeapon.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

void GameStart::Fields(FieldVisitor& v) { MatchParts::Fields(v); }

void GameStart::Start() {
    // Only disabling: whether the match behaviours have run their own Start yet does not matter.
    SetRunning(false);
}

}  // namespace ms::match
