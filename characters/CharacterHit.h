#pragma once
// What every body-part character does first when it is hit (the chasing and the aiming enemy, the aiming
// player): blood flies from it away from the attacker and its health drops. What follows (a flying body,
// a knock-back, the end of its kit object and entity) is each one's own.

#include "characters/HealthSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ms::characters {

/// Where a hit found the character, and the unit direction away from the attacker.
struct Hit {
    Vec3 position;
    Vec3 dir;
};

/// Spawns blood at `character`'s position flying away from `attackerPosition`, then takes `damage` off
/// `health`.
Hit Bleed(Component& character, Vec3 attackerPosition, HealthSystem& health, int damage);

}  // namespace ms::characters
