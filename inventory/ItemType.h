#pragma once
// The five kinds of item, stored as 32-bit integers in scene data; values outside the list are kept as
// they are and read as stacking swords.

#include <cstdint>
#include <string>

namespace ms::inventory {

enum class ItemType : int32_t {
    Sword = 0,
    HealthPotion = 1,
    ManaPotion = 2,
    Coin = 3,
    Medkit = 4,
};

/// "Sword", "HealthPotion" ...; a value outside the list gives its number.
std::string ItemTypeName(ItemType type);

}  // namespace ms::inventory
