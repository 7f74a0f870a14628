#pragma once
// Colours from hex strings: "RRGGBB" or "RRGGBBAA", with or without a leading '#', either case.

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace ms::kit {

/// The colour, or nothing when the text is not 6 or 8 hex digits.
std::optional<Color> TryColorFromHex(std::string_view hex);
/// The colour; throws std::invalid_argument naming the text when it is not one (the dispatcher reports it).
Color ColorFromHex(std::string_view hex);

}  // namespace ms::kit
