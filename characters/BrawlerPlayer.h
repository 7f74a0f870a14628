#pragma once
// The fight rules of the brawler's player, beside its PlayerPunch: the kit's enemies chase and strike it
// (their strike knocks it back `knockbackDistance` away from the attacker through DamageKnockback), each
// click of the puncher is an attack, and the impact effects report what they hit. It raises the four
// events that the hit counter reacts to, keeps the score on its label and the player inside its arena.

#include "characters/PlayerPunch.h"
#include "platform/bodyparts/KitEnemy.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/TextLabel.h"

namespace ms::characters {

class BrawlerPlayer final : public Behaviour, public KitEnemyTarget {
public:
    using PlayerEvent = Event<NoArgs, BrawlerPlayer>;

    float knockbackDistance = 6.0f;  ///< world units an enemy's strike pushes the player
    Vec2 areaMin{-150.0f, -80.0f};   ///< the arena the player cannot leave
    Vec2 areaMax{150.0f, 80.0f};
    /// Shows the zombies beaten and the strikes taken (optional).
    Ref<TextLabel> scoreLabel;

    PlayerEvent OnEnemyKilled{"OnEnemyKilled"};
    PlayerEvent OnEnemyHit{"OnEnemyHit"};
    PlayerEvent OnPlayerDamaged{"OnPlayerDamaged"};
    PlayerEvent OnPlayerAttacked{"OnPlayerAttacked"};

    Vec3 GetPosition() const override { return transform().position(); }
    /// A kit enemy's strike landed: knock-back away from it, then OnPlayerDamaged.
    void Damage(KitEnemy& attacker) override;
    /// A strike of this player hurt `enemy` (OnEnemyHit) or killed it (OnEnemyKilled).
    void ReportStrike(const KitEnemy& enemy);

    int hitsTaken() const { return hitsTaken_; }
    int enemiesHit() const { return enemiesHit_; }
    int enemiesKilled() const { return enemiesKilled_; }
    int attacks() const { return attacks_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowScore();

    Ref<PlayerPunch> playerPunch_;
    int hitsTaken_ = 0;
    int enemiesHit_ = 0;
    int enemiesKilled_ = 0;
    int attacks_ = 0;
};

}  // namespace ms::characters
