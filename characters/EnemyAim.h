#pragma once
// The controller of an enemy built on the CharacterAim_Base of its entity: it walks at its target while the
// target is within 160 units (renewing its path at most every 0.3 s), stands and fires at it with up to 20
// units of spread within 50 units (one shot per 0.2 s), and keeps its weapon on the target in both cases.
// Its shots are drawn and, when they reach an aiming player's collider, hurt that player. One hit kills
// it. Every aiming enemy is kept in a static register that never hands out a dead or destroyed one.

#include <functional>
#include <memory>
#include <vector>

#include "characters/CharacterAim_Base.h"
#include "characters/HealthSystem.h"
#include "characters/LiveRegister.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class Scene;
}

namespace ms::characters {

class EnemyAim : public Behaviour {
public:
    /// What an aiming enemy may target.
    class IEnemyTargetable {
    public:
        virtual ~IEnemyTargetable() = default;
        virtual Vec3 GetPosition() const = 0;
        /// Hit by `attacker`'s shot.
        virtual void Damage(EnemyAim& attacker) = 0;
    };
    enum class State : int { Normal = 0, Attacking = 1, Busy = 2 };
    using GetTarget = std::function<IEnemyTargetable*()>;

    static constexpr float SPEED = 30.0f;     ///< world units per second
    static constexpr float FIRE_RATE = 0.2f;  ///< seconds between shots
    static constexpr float ATTACK_RANGE = 50.0f;
    static constexpr float CHASE_RANGE = 160.0f;
    static constexpr float SPREAD = 20.0f;  ///< a shot lands up to this far from the target
    static constexpr float ARRIVAL_RADIUS = 1.0f;
    static constexpr float REPATH_INTERVAL = 0.3f;

    Ref<CharacterAim_Base> characterBase;
    std::shared_ptr<HealthSystem> healthSystem;
    /// Game time from which the next shot is allowed.
    float nextShootTime = 0.0f;
    State state = State::Normal;
    int currentPathIndex = 0;
    /// The path being walked; empty while standing.
    std::vector<Vec3> pathVectorList;
    float pathfindingTimer = 0.0f;

    /// Every aiming enemy created, in creation order; entries of destroyed ones read empty and are dropped
    /// when the next one is created.
    static const std::vector<Ref<EnemyAim>>& enemyList();
    /// A copy of the asset table's aiming-enemy template at `position`; throws MissingReference without one.
    static EnemyAim& Create(Scene& scene, Vec3 position);
    /// The living aiming enemy nearest to `position` within `maxRange` (inclusive), or nullptr; ties go to
    /// the one created first.
    static EnemyAim* GetClosestEnemy(Vec3 position, float maxRange);

    /// An empty function leaves the enemy without a target (it idles).
    void SetGetTarget(GetTarget getEnemyTarget) { getEnemyTarget_ = std::move(getEnemyTarget); }
    bool HasGetTarget() const { return static_cast<bool>(getEnemyTarget_); }
    Vec3 GetPosition() const;
    bool IsDead() const { return healthSystem && healthSystem->IsDead(); }
    /// Hit by `attacker` (only its position is used): bleeds, dies and flies off as a body.
    void Damage(IEnemyTargetable& attacker);
    void SetTargetPosition(Vec3 targetPosition);
    void StopMoving();
    void SetStateNormal() { state = State::Normal; }
    void SetStateAttacking() { state = State::Attacking; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    static LiveRegister<EnemyAim>& Register();
    void HandleMovement(float dt);
    void FindTarget();
    IEnemyTargetable& RequireTarget() const;
    void CharacterBase_OnShoot(const CharacterAim_Base::OnShootEventArgs& e);

    GetTarget getEnemyTarget_;
};

}  // namespace ms::characters
