/*
 * Writes the gun state field by field when the player touches the pickup, then removes the
 * pickup's entity.
 */
#include "match/MegaGunItem.h"

#include "match/ShootingScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void MegaGunItem::Fields(FieldVisitor& v) {
    v.Field("shootingScript", shootingScript);
    v.Field("audioSource", audioSource);
}

void MegaGunItem::OnCollisionEnter(const Collision2D& collision) {
    if (!collision.entity->CompareTag("Player")) return;
    audioSource->PlayOneShot();
    ShootingScript& guns = *shootingScript;
    // The spreader and big gun are cleared together with their counts, so of these three flags
    // only megaGun is set afterwards.
    guns.spreader = false;
    guns.spreaderReamining = 0;
    guns.megaGun = true;
    guns.megaGunRemainging = 50;
    guns.bigGun = false;
    guns.bigGunReamining = 0;
    entity().Destroy();
}

}  // namespace ms::match
