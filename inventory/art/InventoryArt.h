#pragma once
// The art of items, keys and doors, drawn in code: one 64 x 64 icon per item type (10 pixels per world
// unit), a white key icon that panels tint, a door panel and its frame, and the slot and panel frames.

namespace ms {
class ArtLibrary;
}

namespace ms::inventory::art {

inline constexpr const char* kSword = "art/inventory/sword";
inline constexpr const char* kHealthPotion = "art/inventory/health-potion";
inline constexpr const char* kManaPotion = "art/inventory/mana-potion";
inline constexpr const char* kCoin = "art/inventory/coin";
inline constexpr const char* kMedkit = "art/inventory/medkit";
inline constexpr const char* kKey = "art/inventory/key";      ///< white, 64 x 64, tinted by its renderer
inline constexpr const char* kDoor = "art/inventory/door";    ///< light grey planks, 64 x 128, tinted
inline constexpr const char* kWall = "art/inventory/wall";    ///< a 64 x 64 stone block
inline constexpr const char* kFloor = "art/inventory/floor";  ///< a 64 x 64 flagstone
inline constexpr const char* kSlot = "art/inventory/slot";    ///< a 64 x 64 rounded slot frame

void AddInventoryArt(ArtLibrary& art);

}  // namespace ms::inventory::art
