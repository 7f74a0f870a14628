/*
 * Reads a colour from text by gathering its hex digits into one integer, which HexColor then
 * splits into channels.
 */
#include "platform/core/HexColor.h"

namespace ms {

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    if (text.size() == 6) return HexColor(value);
    // The last two digits are the alpha: "#ff000080" gives 0xff0000 and 128 / 255, about 0.5.
    return HexColor(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
}

}  // namespace ms
