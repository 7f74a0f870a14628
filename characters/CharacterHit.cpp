/*
 * Finds the direction of a hit, spawns the blood, applies the damage, and returns the position and
 * direction so the caller can continue from them.
 */
#include "characters/CharacterHit.h"

#include "platform/core/Transform.h"
#include "platform/kit/BloodSpawner.h"

namespace ms::characters {

Hit Bleed(Component& character, Vec3 attackerPosition, HealthSystem& health, int damage) {
    Hit hit;
    hit.position = character.transform().position();
    hit.dir = (hit.position - attackerPosition).Normalized();
    kit::BloodSpawner::Spawn(character.engine(), hit.position, hit.dir);
    health.Damage(damage);
    return hit;
}

}  // namespace ms::characters
