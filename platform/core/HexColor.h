#pragma once
// Colours written as hexadecimal: 0xRRGGBB in code, "#rrggbb" or "#rrggbbaa" in data files.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace ms {

/// The colour 0xRRGGBB with the given alpha (0 to 1).
constexpr Color HexColor(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

/// "#rrggbb" (opaque) or "#rrggbbaa", the '#' optional, digits in either case; nothing for other text.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace ms
