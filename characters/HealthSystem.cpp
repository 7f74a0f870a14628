#include "characters/HealthSystem.h"

#include <limits>

#include "platform/core/FieldVisitor.h"

namespace ms::characters {

namespace {
// Negative amounts are allowed (a negative damage heals past the maximum); the sum is taken in 64 bits so
// that a huge amount saturates instead of overflowing into undefined behaviour.
int SaturatedAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

float HealthSystem::GetHealthNormalized() const {
    // A maximum of 0 is a health system dead from the start: show an empty bar rather than NaN.
    if (healthMax_ == 0) return 0.0f;
    return static_cast<float>(health_) / static_cast<float>(healthMax_);
}

void HealthSystem::Damage(int amount) {
    // Negating INT_MIN overflows: it is the largest possible heal, saturated the same way.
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
