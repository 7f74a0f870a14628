#include "match/EnemyStartGame.h"

#include "match/GameStart.h"
#include "match/Move.h"
#include "match/PlayerAimWeapon.h"
#include "match/PlayerInitialMove.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

void EnemyStartGame::Fields(FieldVisitor& v) {
    MatchParts::Fields(v);
    v.Field("animation", animation);
    v.Field("start", start);
    v.Field("playerInitial", playerInitial);
}

void EnemyStartGame::OnCollisionEnter(const Collision2D& collision) {
    if (collision.entity->CompareTag("MotherShip")) ReleaseMatch();
}

void EnemyStartGame::ReleaseMatch() {
    SetRunning(true);
    // A later contact finds GameStart gone, destroyed by the first: nothing is left to do there. A field
    // that was never set is still reported.
    if (!start.WasSet() || start) start->Destroy();
    // Shared by every skeleton built from the same data: from now on their animations switch at once.
    animation->state().data().defaultMix = 0.0f;
    if (PlayerInitialMove* intro = playerInitial.Get()) intro->entity().Destroy();
}

}  // namespace ms::match
