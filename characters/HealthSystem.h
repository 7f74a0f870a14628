#pragma once
// The health of one character as whole numbers, changed by damage and healing, with an event for every
// change. A plain record owned by the behaviour that creates it and shared by reference (shared_ptr);
// handlers subscribe through a component of their own, so a destroyed listener is never called.

#include "platform/core/Event.h"

namespace ms {
class FieldVisitor;
}

namespace ms::characters {

class HealthSystem {
public:
    using HealthEvent = Event<NoArgs, HealthSystem>;

    /// Raised after every damage and every heal.
    HealthEvent OnHealthChanged{"OnHealthChanged"};
    /// Raised after every damage.
    HealthEvent OnDamaged{"OnDamaged"};
    /// Raised after every heal.
    HealthEvent OnHealed{"OnHealed"};
    /// Raised when a damage leaves the health at 0 (again on every further damage at 0).
    HealthEvent OnDead{"OnDead"};

    /// Full health: `health` starts at `healthMax`.
    explicit HealthSystem(int healthMax) : healthMax_(healthMax), health_(healthMax) {}
    HealthSystem(const HealthSystem&) = delete;
    HealthSystem& operator=(const HealthSystem&) = delete;

    int healthMax() const { return healthMax_; }
    int health() const { return health_; }
    /// health / healthMax as floats (a maximum of 0 gives 0, not NaN).
    float GetHealthNormalized() const;
    /// Lowers the health by `amount`, never below 0, then raises changed, damaged and, at 0, dead.
    void Damage(int amount);
    /// Raises the health by `amount`, never above the maximum, then raises changed and healed.
    void Heal(int amount);
    /// Raises OnDead.
    void Die();
    bool IsDead() const { return health_ <= 0; }

    /// Visits healthMax and health (for the state dump of the owner).
    void Fields(FieldVisitor& v);

private:
    int healthMax_;
    int health_;
};

}  // namespace ms::characters
