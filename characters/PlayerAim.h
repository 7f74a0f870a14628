#pragma once
// The controller of a player built on the CharacterAim_Base of its entity: every frame it aims the weapon
// at the mouse, fires while the left button is held (at most one shot per 0.15 s) and walks with W A S D
// at 50 units per second. It owns the player's health (100) and is the target of the enemies: a shot of an
// aiming enemy bleeds it, costs 1 health and knocks it back, and at zero it flies off as a body; hits of
// the chasing enemy and of the kit's enemy change nothing. Its own shots are drawn and dealt by listeners of
// the character base's OnShoot.

#include <memory>

#include "characters/CharacterAim_Base.h"
#include "characters/Enemy.h"
#include "characters/EnemyAim.h"
#include "characters/HealthSystem.h"
#include "platform/bodyparts/KitEnemy.h"
#include "platform/core/Behaviour.h"

namespace ms::characters {

class PlayerAim : public Behaviour,
                  public EnemyAim::IEnemyTargetable,
                  public Enemy::IEnemyTargetable,
                  public KitEnemyTarget {
public:
    enum class State : int { Normal = 0 };

    static constexpr float SPEED = 50.0f;      ///< world units per second
    static constexpr float FIRE_RATE = 0.15f;  ///< seconds between shots
    static constexpr float KNOCKBACK = 2.5f;   ///< world units per hit of an aiming enemy
    static constexpr int DAMAGE_PER_HIT = 1;

    Ref<CharacterAim_Base> playerBase;
    /// Game time from which the next shot is allowed.
    float nextShootTime = 0.0f;
    State state = State::Normal;
    std::shared_ptr<HealthSystem> healthSystem;

    /// The most recently created aiming player that still exists, or nullptr.
    static PlayerAim* instance();

    Vec3 GetPosition() const override;
    bool IsDead() const { return healthSystem && healthSystem->IsDead(); }
    /// A shot of an aiming enemy: bleeds away from it, loses 1 health, then dies or is knocked back.
    void Damage(EnemyAim& attacker) override;
    /// A chasing enemy's strike: nothing.
    void Damage(Enemy& enemy) override;
    /// A kit enemy's strike: nothing.
    void Damage(KitEnemy& enemy) override;
    void SetStateNormal() { state = State::Normal; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    static Ref<PlayerAim>& Instance();
    void HandleAimingAndShooting();
    void HandleMovement();
};

}  // namespace ms::characters
