#pragma once
// A coloured key lying in a level; a KeyHolder that touches it takes it. Needs a collider.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace ms::inventory {

class Key final : public Behaviour {
public:
    enum class KeyType : int32_t { Red = 0, Green = 1, Blue = 2 };

    KeyType keyType = KeyType::Red;

    KeyType GetKeyType() const { return keyType; }

    void Fields(FieldVisitor& v) override;
};

/// "Red", "Green", "Blue"; a value outside the list gives its number.
std::string KeyTypeName(Key::KeyType type);

}  // namespace ms::inventory
