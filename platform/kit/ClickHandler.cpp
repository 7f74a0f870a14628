/*
 * Turns pointer events into the actions set on the component. Enter and exit events keep a list of
 * the pointers over the element, and only its change from empty to occupied or back runs the hover
 * actions; clicks leave the list alone.
 */
#include "platform/kit/ClickHandler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitSystem.h"

namespace ms::kit {

void ClickHandler::Click(PointerButton button) {
    // Counts the click even when its button has no action.
    ++clicks_;
    switch (button) {
        case PointerButton::Left: Run(leftClickAction); break;
        case PointerButton::Right: Run(rightClickAction); break;
        case PointerButton::Middle: Run(middleClickAction); break;
    }
}

void ClickHandler::OnPointerEnter(const PointerEvent& e) {
    PointerKey key{e.kind, e.pointerId};
    if (std::find(hoveredBy_.begin(), hoveredBy_.end(), key) != hoveredBy_.end()) return;
    hoveredBy_.push_back(key);
    // Several fingers may be over one element: its actions see one enter and one exit.
    if (hoveredBy_.size() > 1) return;
    Run(pointerEnterTooltipAction);
    Run(hoverEnterAction);
}

void ClickHandler::OnPointerExit(const PointerEvent& e) {
    auto it = std::find(hoveredBy_.begin(), hoveredBy_.end(), PointerKey{e.kind, e.pointerId});
    // An exit without a matching enter is ignored.
    if (it == hoveredBy_.end()) return;
    // Removed before the actions run, so they already see IsHovered() as false once the last
    // pointer leaves.
    hoveredBy_.erase(it);
    if (!hoveredBy_.empty()) return;
    Run(pointerExitTooltipAction);
    Run(hoverExitAction);
}

void ClickHandler::OnPointerClick(const PointerEvent& e) { Click(e.button); }

void ClickHandler::Fields(FieldVisitor& v) {
    if (v.IsReading()) return;
    bool hovered = IsHovered();
    v.Field("isHovered", hovered);
    v.Field("clicks", clicks_);
}

void ClickHandler::OnCreate() { kit_.Register(*this); }

void ClickHandler::OnDestroy() { kit_.Unregister(*this); }

}  // namespace ms::kit
