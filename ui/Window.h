#pragma once
// The unit-command window: its stat and order buttons carry tooltips, and the attack button a live one
// ("Attack, " and the cooldown in seconds). An attack starts a 5-second cooldown; a click while cooling
// down shows the warning "Cannot attack!" for 2 seconds and changes nothing. The orders themselves only
// write what the unit is doing into `orderText`, when one is given.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

class Text;

class Window final : public Behaviour {
public:
    static constexpr float kAttackCooldown = 5.0f;
    static constexpr const char* kCannotAttack = "Cannot attack!";

    /// Seconds until the attack button can be used again; never below 0.
    float attackCooldown = 0.0f;
    /// Optional: where the window says which order the unit follows.
    Ref<Text> orderText;

    /// The attack button's tooltip for a cooldown: "Attack, " and the seconds rounded to hundredths
    /// (halves to the even neighbour) in their shortest form ("Attack, 0", "Attack, 4.25").
    static std::string AttackTooltipText(float attackCooldown);
    /// The attack button's click.
    void Attack();

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    Transform& Child(const char* name) const;
    void SetOrder(const char* order);
};

}  // namespace ms
