/*
 * Exposes a key's colour to field visitors and names colours as text; values no case matches drop
 * out of the switch to the number.
 */
#include "inventory/Key.h"

#include "platform/core/FieldVisitor.h"

namespace ms::inventory {

void Key::Fields(FieldVisitor& v) { v.Field("keyType", keyType); }

std::string KeyTypeName(Key::KeyType type) {
    switch (type) {
        case Key::KeyType::Red: return "Red";
        case Key::KeyType::Green: return "Green";
        case Key::KeyType::Blue: return "Blue";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace ms::inventory
