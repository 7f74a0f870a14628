#include "platform/kit/HexColor.h"

#include <stdexcept>
#include <string>

#include "platform/core/HexColor.h"

namespace ms::kit {

// The engine has one parser of hex colours (scene data uses it too); the kit only adds its throwing form.
std::optional<Color> TryColorFromHex(std::string_view hex) { return ParseHexColor(hex); }

Color ColorFromHex(std::string_view hex) {
    if (auto c = ParseHexColor(hex)) return *c;
    throw std::invalid_argument("not a hex colour: \"" + std::string(hex) + "\" (expected RRGGBB or RRGGBBAA)");
}

}  // namespace ms::kit
