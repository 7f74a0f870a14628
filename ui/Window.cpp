#include "ui/Window.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/ClickHandler.h"
#include "platform/kit/WarningTooltip.h"
#include "platform/ui/Text.h"
#include "ui/Tooltip.h"

namespace ms {

namespace {

/// Rounds to the nearest whole number, a half to the even neighbour, whatever the floating-point
/// environment's rounding mode is.
float RoundHalfToEven(float x) {
    const float down = std::floor(x);
    const float rest = x - down;
    if (rest > 0.5f) return down + 1.0f;
    if (rest < 0.5f) return down;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

}  // namespace

std::string Window::AttackTooltipText(float attackCooldown) {
    const float rounded = RoundHalfToEven(attackCooldown * 100.0f) / 100.0f;
    // The shortest text that reads back as the same float: 0 as "0", 4.5 as "4.5".
    std::array<char, 32> digits{};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), rounded);
    return "Attack, " + std::string(digits.data(), error == std::errc{} ? end : digits.data());
}

Transform& Window::Child(const char* name) const {
    for (Transform* child : transform().children())
        if (child->entity().name == name) return *child;
    throw MissingReference("Window on \"" + entity().Path() + "\" has no child \"" + name + "\"");
}

void Window::Start() {
    struct Fixed {
        const char* child;
        const char* text;
    };
    for (const Fixed& f :
         {Fixed{"attackTooltipBtn", "Attack damage"}, Fixed{"speedTooltipBtn", "Movement speed"},
          Fixed{"healthTooltipBtn", "Health amount"}, Fixed{"patrolBtn", "Patrol"}, Fixed{"defendBtn", "Defend"}})
        Tooltip::AddTooltip(Child(f.child), f.text);

    // The actions outlive nothing they should not: through a Ref, a window removed before its buttons is
    // a reported missing reference, never a read of freed memory.
    Transform& attackBtn = Child("attackBtn");
    Tooltip::AddTooltip(attackBtn, [self = Ref(*this)] { return AttackTooltipText(self->attackCooldown); });
    attackBtn.entity().Require<kit::ClickHandler>().leftClickAction = [self = Ref(*this)] { self->Attack(); };

    Child("patrolBtn").entity().Require<kit::ClickHandler>().leftClickAction = [self = Ref(*this)] {
        self->SetOrder("Patrolling");
    };
    Child("defendBtn").entity().Require<kit::ClickHandler>().leftClickAction = [self = Ref(*this)] {
        self->SetOrder("Defending");
    };
}

void Window::Attack() {
    if (attackCooldown > 0.0f) {
        kit::WarningTooltip::Show(engine(), kCannotAttack);
        return;
    }
    attackCooldown = kAttackCooldown;
    SetOrder("Attacking");
}

void Window::SetOrder(const char* order) {
    if (Text* label = orderText.Get()) label->text = order;
}

void Window::Update() { attackCooldown = std::max(attackCooldown - engine().time().deltaTime(), 0.0f); }

void Window::Fields(FieldVisitor& v) {
    v.Field("attackCooldown", attackCooldown);
    v.Field("orderText", orderText);
}

}  // namespace ms
