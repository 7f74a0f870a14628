#pragma once
// The kit's own enemy: a behaviour with health that stands idle, walks towards its target when it is within
// `chaseRange`, and attacks it within `attackRange` with the kit's animations (the target is damaged at the
// attack's "HIT" when still within `hitRange`). Damage knocks it back, flashes its body and plays the hit
// reaction; at zero health it flies off as a body and its entity is destroyed. Every enemy ever created is
// kept in a static register (creation order) for lookups, which skip dead and destroyed ones.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Scene.h"

namespace ms {

class EnemyBase;
class KitEnemy;

/// What a kit enemy can chase and hit.
class KitEnemyTarget {
public:
    virtual ~KitEnemyTarget() = default;
    virtual Vec3 GetPosition() const = 0;
    virtual void Damage(KitEnemy& attacker) = 0;
};

class KitEnemy final : public Behaviour {
public:
    enum class State : int { Normal = 0, Attacking = 1, Busy = 2 };

    int maxHealth = 100;
    float speed = 30.0f;         ///< world units per second
    float attackRange = 15.0f;   ///< starts an attack when the target is nearer than this
    float hitRange = 20.0f;      ///< the strike lands when the target is still this near
    float chaseRange = 100.0f;   ///< walks towards a target nearer than this
    float knockback = 5.0f;      ///< world units per hit
    float personalSpace = 8.0f;  ///< walking enemies keep this far apart (0: they may overlap)
    Color hitFlashColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The target when no target function is set: an entity, hit through its KitEnemyTarget component.
    Ref<Entity> target;

    /// Every enemy created so far, in creation order (destroyed ones read as empty).
    static const std::vector<Ref<KitEnemy>>& All();
    /// The living enemy nearest to `position` within `maxRange` (inclusive), or nullptr; on equal distances
    /// the one created first. Dead enemies and enemies being destroyed are skipped without being touched.
    static KitEnemy* GetClosestEnemy(Vec3 position, float maxRange);
    /// A copy of the asset table's kit enemy template at `position`; throws MissingReference without one.
    static KitEnemy& Create(Scene& scene, Vec3 position);

    /// Replaces the target entity by a function asked for the target whenever one is needed.
    void SetGetTarget(std::function<KitEnemyTarget*()> getTarget) { getTarget_ = std::move(getTarget); }

    int health() const { return health_; }
    bool IsDead() const { return health_ < 1; }
    State state() const { return state_; }
    Vec3 GetPosition() const;
    /// Hit by something at `attackerPosition` for `amount` health: knocked back away from it, flashed, and
    /// killed at zero. A dead enemy takes no more damage.
    void Damage(Vec3 attackerPosition, int amount);

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    struct Aim {
        bool found = false;
        Vec3 position;
        KitEnemyTarget* target = nullptr;
    };
    static std::vector<Ref<KitEnemy>>& Register();
    Aim FindTarget() const;
    /// The way out of a crowd of other kit enemies nearer than `personalSpace`: zero when there is none.
    Vec3 Separation() const;
    void Attack(Vec3 dir);
    void Die(Vec3 dir);
    void FlashBody(float alpha);

    Ref<EnemyBase> base_;
    std::function<KitEnemyTarget*()> getTarget_;
    int health_ = 100;
    State state_ = State::Normal;
    float flash_ = 0.0f;
};

}  // namespace ms
