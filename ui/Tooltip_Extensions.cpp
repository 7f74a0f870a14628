/*
 * Forwards both overloads to the tooltip binding, first wrapping a plain string in a function that
 * returns its own copy.
 */
#include "ui/Tooltip_Extensions.h"

namespace ms {

void Tooltip_Extensions::AddTooltip(Transform& transform, const std::string& tooltipString) {
    Tooltip::AddTooltip(transform, [tooltipString] { return tooltipString; });
}

void Tooltip_Extensions::AddTooltip(Transform& transform, Tooltip::StringFunc getTooltipStringFunc) {
    Tooltip::AddTooltip(transform, std::move(getTooltipStringFunc));
}

}  // namespace ms
