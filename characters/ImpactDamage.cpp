/*
 * Delivers an effect's single strike in Start: it looks for an enemy around the effect, damages
 * it, and then reports the strike to the striker's rules if there are any.
 */
#include "characters/ImpactDamage.h"

#include "characters/BrawlerPlayer.h"
#include "characters/PlayerPunch.h"
#include "platform/bodyparts/KitEnemy.h"
#include "platform/core/Entity.h"

namespace ms::characters {

void ImpactDamage::Fields(FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("radius", radius);
    v.Field("struck", struck_);
}

void ImpactDamage::Start() {
    if (struck_) return;
    // Set before the search, so an impact that finds no enemy is spent as well.
    struck_ = true;
    Vec3 at = transform().position();
    KitEnemy* enemy = KitEnemy::GetClosestEnemy(at, radius);
    if (!enemy) return;
    PlayerPunch* striker = PlayerPunch::instance.Get();
    // Knocked away from the striker; without one, away from the impact itself.
    enemy->Damage(striker ? striker->GetPosition() : at, damage);
    if (BrawlerPlayer* rules = striker ? striker->GetComponent<BrawlerPlayer>() : nullptr) rules->ReportStrike(*enemy);
}

}  // namespace ms::characters
