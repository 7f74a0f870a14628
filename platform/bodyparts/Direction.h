#pragma once
// The eight directions of a character's directional animations, counter-clockwise from +x, and their
// names in the kit's data ("Right", "UpRight", ... "DownRight").

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace ms::bodyparts {

enum class Direction : int { Right = 0, UpRight, Up, UpLeft, Left, DownLeft, Down, DownRight };

inline constexpr int kDirectionCount = 8;
inline constexpr std::array<std::string_view, kDirectionCount> kDirectionNames{
    "Right", "UpRight", "Up", "UpLeft", "Left", "DownLeft", "Down", "DownRight"};

inline std::string_view DirectionName(Direction d) { return kDirectionNames[static_cast<size_t>(d) % 8]; }

/// The direction with that data name, or none.
inline std::optional<Direction> DirectionFromName(std::string_view name) {
    for (int i = 0; i < kDirectionCount; ++i)
        if (kDirectionNames[static_cast<size_t>(i)] == name) return static_cast<Direction>(i);
    return std::nullopt;
}

/// The unit vector at the centre of the direction's sector (Right is +x, Up is +y).
inline Vec3 DirectionVector(Direction d) {
    float radians = static_cast<float>(static_cast<int>(d)) * 45.0f * kDegToRad;
    return {std::cos(radians), std::sin(radians), 0.0f};
}

}  // namespace ms::bodyparts
