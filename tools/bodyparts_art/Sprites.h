#pragma once
// The pictures of the body parts: for each character skin a head and a body seen from five sides (front,
// front three-quarter, side, back three-quarter, back; the kit mirrors them for the other three), a hand,
// a foot from the front and from the side, and the parts every skin shares (shadow, weapons, muzzle flash).
// Every skin has the same pictures at the same sizes, so one sheet layout serves all of them.

#include <string>
#include <utility>
#include <vector>

#include "tools/bodyparts_art/Paint.h"

namespace ms::bpart {

enum class Style { Brawler, Marine, Zombie };

struct Skin {
    std::string name;  ///< the sheet's file name, without ".png"
    Style style;
    Color skin, hair, top, topDark, pants, shoe, accent, hand;
};

std::vector<Skin> Skins();
/// Every picture of the skin, by rectangle name.
std::vector<std::pair<std::string, Image>> DrawParts(const Skin& skin);

}  // namespace ms::bpart
