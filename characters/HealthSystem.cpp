#include "characters/HealthSystem.h"

#include <limits>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"

namespace ms::characters {

float HealthSystem::GetHealthNormalized() const {
    // A maximum of 0 is a health system dead from the start: show an empty bar rather than NaN.
    if (healthMax_ == 0) return 0.0f;
    return static_cast<float>(health_) / static_cast<float>(healthMax_);
}

void HealthSystem::Damage(int amount) {
    // A negative damage heals past the maximum. Negating INT_MIN overflows: it is the largest possible heal, saturated the same way.
    const int change = amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount;
    health_ = SaturatedAdd(health_, change);
    if (health_ <= 0) health_ = 0;
    OnHealthChanged.Raise(this, NoArgs{});
    OnDamaged.Raise(this, NoArgs{});
    if (health_ <= 0) Die();
}

void HealthSystem::Heal(int amount) {
    health_ = SaturatedAdd(health_, amount);
    if (health_ > healthMax_) health_ = healthMax_;
    OnHealthChanged.Raise(this, NoArgs{});
    OnHealed.Raise(this, NoArgs{});
}

void HealthSystem::Die() { OnDead.Raise(this, NoArgs{}); }

void HealthSystem::Fields(FieldVisitor& v) {
    v.Field("healthMax", healthMax_);
    v.Field("health", health_);
}

}  // namespace ms::characters
