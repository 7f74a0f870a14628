/*
 * A contact must pass two filters, the lock and the layer, before it costs a life. Move locks both
 * ships when the marine dies, so enemies arriving after that change nothing.
 */
#include "match/MotherShip.h"

#include "match/GameEnder.h"
#include "match/ScoreManager.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void MotherShip::Fields(FieldVisitor& v) {
    v.Field("life", life);
    v.Field("gameEnder", gameEnder);
    v.Field("scoreManager", scoreManager);
    v.Field("locked", locked);
}

void MotherShip::OnCollisionEnter(const Collision2D& collision) {
    if (locked) return;
    if (collision.entity->layer() != kEnemyLayer) return;
    --life;
    // With the default life of 5, the fifth enemy brings it to 0.
    if (life <= 0) {
        scoreManager->SaveScore();
        gameEnder->EndGame();
    }
}

}  // namespace ms::match
