/*
 * Switches the guns to spread shots when an entity tagged Player collides with the pickup, which
 * then destroys itself.
 */
#include "match/SpreaderItem.h"

#include "match/ShootingScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void SpreaderItem::Fields(FieldVisitor& v) {
    v.Field("shootingScript", shootingScript);
    v.Field("audioSource", audioSource);
}

void SpreaderItem::OnCollisionEnter(const Collision2D& collision) {
    if (!collision.entity->CompareTag("Player")) return;
    audioSource->PlayOneShot();
    ShootingScript& guns = *shootingScript;
    guns.spreader = true;
    // Set, not added: with 4 left the count becomes 10, not 14. The other modes are cleared so
    // that only one stays on.
    guns.spreaderReamining = 10;
    guns.megaGun = false;
    guns.megaGunRemainging = 0;
    guns.bigGun = false;
    guns.bigGunReamining = 0;
    entity().Destroy();
}

}  // namespace ms::match
