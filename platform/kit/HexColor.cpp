#include "platform/kit/HexColor.h"

#include <stdexcept>
#include <string>

namespace ms::kit {

std::optional<Color> TryColorFromHex(std::string_view hex) {
    if (hex.starts_with('#')) hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : hex) {
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16u + static_cast<uint32_t>(digit);
    }
    if (hex.size() == 6) value = (value << 8) | 0xffu;
    auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xffu) / 255.0f; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

Color ColorFromHex(std::string_view hex) {
    if (auto c = TryColorFromHex(hex)) return *c;
    throw std::invalid_argument("not a hex colour: \"" + std::string(hex) + "\" (expected RRGGBB or RRGGBBAA)");
}

}  // namespace ms::kit
