/*
 * Turns pointer events into the button's state, tint and actions. Enter and exit, down and up keep
 * two lists of pointers, from which the highlighted and pressed states follow. ApplyLook derives
 * the tint from them after each change and again in LateUpdate, which also picks up fields set
 * directly, such as interactable.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Graphic.h"

namespace ms {

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyLook() {
    Graphic* g = Target();
    if (!g) return;
    // The order is the priority: a button both held and hovered shows pressedColor.
    Color c = !interactable     ? disabledColor
              : IsPressed()     ? pressedColor
              : IsHighlighted() ? highlightedColor
                                : normalColor;
    g->SetStateTint(c);
}

void Button::Click() {
    if (interactable) onClick.Invoke(*this, "onClick");
}

void Button::OnPointerEnter(const PointerEvent& e) {
    PointerKey k{e.kind, e.pointerId};
    if (std::find(hoveredBy_.begin(), hoveredBy_.end(), k) == hoveredBy_.end()) hoveredBy_.push_back(k);
    ApplyLook();
}

void Button::OnPointerExit(const PointerEvent& e) {
    std::erase(hoveredBy_, PointerKey{e.kind, e.pointerId});
    ApplyLook();
}

void Button::OnPointerDown(const PointerEvent& e) {
    if (e.button != PointerButton::Left || !interactable) return;
    PointerKey k{e.kind, e.pointerId};
    if (std::find(pressedBy_.begin(), pressedBy_.end(), k) != pressedBy_.end()) return;
    // Recorded before onPress runs, so its listeners already see IsPressed() as true.
    pressedBy_.push_back(k);
    ApplyLook();
    onPress.Invoke(*this, "onPress");
}

void Button::OnPointerUp(const PointerEvent& e) {
    PointerKey k{e.kind, e.pointerId};
    auto it = std::find(pressedBy_.begin(), pressedBy_.end(), k);
    // A pointer whose press was refused, by a right button or a disabled button, has no entry and
    // so raises no release.
    if (it == pressedBy_.end()) return;
    pressedBy_.erase(it);
    ApplyLook();
    // Raised per pointer: with two fingers down, lifting one raises onRelease while IsPressed()
    // stays true.
    onRelease.Invoke(*this, "onRelease");
}

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    Click();
}

void Button::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("onClick", onClick.bindings);
    v.Field("onPress", onPress.bindings);
    v.Field("onRelease", onRelease.bindings);
    // These two are derived from the pointer lists, so they are reported but never read back.
    if (!v.IsReading()) {
        bool pressed = IsPressed(), highlighted = IsHighlighted();
        v.Field("isPressed", pressed);
        v.Field("isHighlighted", highlighted);
    }
}

void Button::OnCreate() {
    onClick.Check(*this, "onClick");
    onPress.Check(*this, "onPress");
    onRelease.Check(*this, "onRelease");
    ApplyLook();
}

void Button::OnDisable() {
    // A hidden button is let go of: the pointers that held it no longer reach it.
    pressedBy_.clear();
    hoveredBy_.clear();
    ApplyLook();
}

}  // namespace ms
