/*
 * Turns clicks, enemy strikes and reported hits into counters, a score label and events. Each path
 * updates its counter before it raises its event, so a handler that reads the totals finds the
 * current one already included. OnCreate has to run before Damage, which uses the punch reference
 * filled there.
 */
#include "characters/BrawlerPlayer.h"

#include <string>

#include "characters/StayInArea.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace ms::characters {

void BrawlerPlayer::Fields(FieldVisitor& v) {
    v.Field("knockbackDistance", knockbackDistance);
    v.Field("areaMin", areaMin);
    v.Field("areaMax", areaMax);
    v.Field("scoreLabel", scoreLabel);
    v.Field("hitsTaken", hitsTaken_);
    v.Field("enemiesHit", enemiesHit_);
    v.Field("enemiesKilled", enemiesKilled_);
    v.Field("attacks", attacks_);
}

void BrawlerPlayer::OnCreate() {
    playerPunch_ = &Require<PlayerPunch>();
    ShowScore();
}

void BrawlerPlayer::ShowScore() {
    TextLabel* label = scoreLabel.Get();
    if (!label) return;
    label->SetText("zombies beaten: " + std::to_string(enemiesKilled_) +
                   "    hits taken: " + std::to_string(hitsTaken_));
}

void BrawlerPlayer::Update() {
    // The puncher throws a strike on every click while it runs, whatever its state.
    PlayerPunch* punch = playerPunch_.Get();
    if (!punch || !punch->IsActiveAndEnabled() || !engine().input().GetMouseButtonDown(0)) return;
    ++attacks_;
    OnPlayerAttacked.Raise(this, {});
}

void BrawlerPlayer::LateUpdate() {
    // After the strikes' dashes and the knock-backs of this frame.
    KeepInArea(transform(), areaMin, areaMax);
}

void BrawlerPlayer::Damage(KitEnemy& attacker) {
    Vec3 away = GetPosition() - attacker.GetPosition();
    // Depth is dropped before normalising, so a difference in z cannot shorten the push in the
    // plane: attacker at (0, 0), player at (3, 4) gives (0.6, 0.8).
    away.z = 0.0f;
    away = away.Normalized();
    // Both on the same spot leave no direction, so the player is pushed straight down.
    if (away.x == 0.0f && away.y == 0.0f) away = {0.0f, -1.0f, 0.0f};
    ++hitsTaken_;
    playerPunch_->DamageKnockback(away, knockbackDistance);
    ShowScore();
    OnPlayerDamaged.Raise(this, {});
}

void BrawlerPlayer::ReportStrike(const KitEnemy& enemy) {
    // The enemy must already have taken the damage when this is called. A killing strike counts as
    // a kill only, not also as a hit.
    if (enemy.IsDead()) {
        ++enemiesKilled_;
        ShowScore();
        OnEnemyKilled.Raise(this, {});
    } else {
        ++enemiesHit_;
        OnEnemyHit.Raise(this, {});
    }
}

}  // namespace ms::characters
