#pragma once
// Every animation of the kit's data: the animation types (one pose function seen from eight facings) and
// the single animations (jumps, and the weapon animations that composite weapons turn about a pivot).

#include <vector>

#include "tools/bodyparts_art/Rig.h"

namespace ms::bpart {

struct TypeData {
    std::string name;
    std::vector<AnimationData> directions;  ///< in Direction order
};

std::vector<TypeData> AnimationTypes();
std::vector<AnimationData> SingleAnimations();

}  // namespace ms::bpart
