/*
 * A touch by the player swaps any spreader or mega gun for the big gun and uses up the pickup;
 * other colliders change nothing.
 */
#include "match/BigGun.h"

#include "match/ShootingScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void BigGun::Fields(FieldVisitor& v) {
    v.Field("shootingScript", shootingScript);
    v.Field("audioSource", audioSource);
}

void BigGun::OnCollisionEnter(const Collision2D& collision) {
    if (!collision.entity->CompareTag("Player")) return;
    audioSource->PlayOneShot();
    ShootingScript& guns = *shootingScript;
    guns.spreader = false;
    guns.spreaderReamining = 0;
    guns.megaGun = false;
    guns.megaGunRemainging = 0;
    guns.bigGun = true;
    // Set, not added: a second pickup with 4 left gives 10, not 14.
    guns.bigGunReamining = 10;
    entity().Destroy();
}

}  // namespace ms::match
