#pragma once
// A melee enemy drawn by the kit's enemy base: it walks straight at its target when the target is within
// 100 units (re-aiming at most every 0.3 s) and strikes it within 15 units, calling the target's Damage at
// the attack's hit. A hit bleeds, costs 30 of its 100 health and knocks it back 5 units; at zero it flies
// off as a body and its entity is destroyed. Every enemy is kept in a static register for lookups, which
// never hand out an enemy that is dead, being destroyed or gone.

#include <functional>
#include <memory>
#include <vector>

#include "characters/HealthSystem.h"
#include "characters/LiveRegister.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class EnemyBase;
class Scene;
}  // namespace ms

namespace ms::characters {

class Enemy : public Behaviour {
public:
    /// What an enemy can chase and hit.
    class IEnemyTargetable {
    public:
        virtual ~IEnemyTargetable() = default;
        virtual Vec3 GetPosition() const = 0;
        /// Hit by `attacker`.
        virtual void Damage(Enemy& attacker) = 0;
    };
    enum class State : int { Normal = 0, Attacking = 1, Busy = 2 };
    using GetTarget = std::function<IEnemyTargetable*()>;

    static constexpr float SPEED = 30.0f;          ///< world units per second
    static constexpr float ATTACK_RANGE = 15.0f;   ///< strikes a target nearer than this
    static constexpr float CHASE_RANGE = 100.0f;   ///< re-aims at a target nearer than this
    static constexpr float ARRIVAL_RADIUS = 1.0f;  ///< a path point this near is reached
    static constexpr float REAIM_INTERVAL = 0.3f;  ///< seconds
    static constexpr int DAMAGE_PER_HIT = 30;
    static constexpr float KNOCKBACK = 5.0f;

    std::shared_ptr<HealthSystem> healthSystem;
    Ref<EnemyBase> enemyBase;
    State state = State::Normal;
    int currentPathIndex = 0;
    /// The points to walk through; empty when there is no path.
    std::vector<Vec3> pathVectorList;
    /// Seconds until the target may be re-aimed; counts down every frame, also below 0.
    float pathfindingTimer = 0.0f;

    /// Every enemy created, in creation order. Entries of destroyed enemies read empty and are dropped when
    /// the next enemy is created; dead ones stay until their entity has gone.
    static const std::vector<Ref<Enemy>>& enemyList();
    /// A copy of the asset table's enemy template at `position`; throws MissingReference without one.
    static Enemy& Create(Scene& scene, Vec3 position);
    /// The living enemy nearest to `position` within `maxRange` (inclusive), or nullptr; ties go to the
    /// one created first.
    static Enemy* GetClosestEnemy(Vec3 position, float maxRange);

    /// The function asked for the current target; an empty one leaves the enemy without a target.
    void SetGetTarget(GetTarget getEnemyTarget) { getEnemyTarget_ = std::move(getEnemyTarget); }
    bool HasGetTarget() const { return static_cast<bool>(getEnemyTarget_); }
    bool IsDead() const { return healthSystem && healthSystem->IsDead(); }
    Vec3 GetPosition() const;
    /// Hit by `attacker`: bleeds away from it, loses 30 health, then dies or is knocked back 5 units.
    void Damage(IEnemyTargetable& attacker);
    /// The path becomes the single point, walked from its start.
    void SetTargetPosition(Vec3 targetPosition);
    void StopMoving();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    static LiveRegister<Enemy>& Register();
    void HandleMovement(float dt);
    void FindTarget();
    /// Asks the target function; throws MissingReference when it gives no target.
    IEnemyTargetable& RequireTarget() const;

    GetTarget getEnemyTarget_;
};

}  // namespace ms::characters
