#pragma once
// The tooltip binding as operations on a transform, for call sites that read better that way:
// Tooltip_Extensions::AddTooltip(button.transform(), "Patrol"). Both end in Tooltip::AddTooltip with a
// function; nothing is kept here.

#include <string>

#include "ui/Tooltip.h"

namespace ms {

struct Tooltip_Extensions {
    static void AddTooltip(Transform& transform, const std::string& tooltipString);
    static void AddTooltip(Transform& transform, Tooltip::StringFunc getTooltipStringFunc);
};

}  // namespace ms
