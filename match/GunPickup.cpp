/*
 * The collision handler here serves each kind of gun pickup and asks the subclass only for mode(),
 * so a new kind needs no collision code of its own.
 */
#include "match/GunPickup.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void GunPickup::Fields(FieldVisitor& v) {
    v.Field("shootingScript", shootingScript);
    v.Field("audioSource", audioSource);
}

void GunPickup::OnCollisionEnter(const Collision2D& collision) {
    if (!collision.entity->CompareTag("Player")) return;
    audioSource->PlayOneShot();
    shootingScript->SwitchMode(mode());
    entity().Destroy();
}

}  // namespace ms::match
