#pragma once
// The names of the eight directions (core's Direction8) in the kit's data: "Right", "UpRight", ...
// "DownRight". A direction vector picks one by core's eight-direction rule, DirectionOf.

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Direction.h"

namespace ms {

inline constexpr std::array<std::string_view, kDirectionCount> kDirectionNames{
    "Right", "UpRight", "Up", "UpLeft", "Left", "DownLeft", "Down", "DownRight"};

inline std::string_view DirectionName(Direction8 d) { return kDirectionNames[static_cast<size_t>(d) % 8]; }

/// The direction with that data name, or none.
inline std::optional<Direction8> DirectionFromName(std::string_view name) {
    for (int i = 0; i < kDirectionCount; ++i)
        if (kDirectionNames[static_cast<size_t>(i)] == name) return static_cast<Direction8>(i);
    return std::nullopt;
}

}  // namespace ms
