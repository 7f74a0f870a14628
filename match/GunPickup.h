#pragma once
// A gun pickup dropped by a shot enemy: when the marine (tag "Player") touches it, it plays its sound,
// switches the guns to its mode (every other mode and its count cleared) and vanishes. SpreaderItem,
// MegaGunItem and BigGun differ only in the mode they give.

#include "match/ShootingScript.h"
#include "platform/core/Behaviour.h"

namespace ms {
class AudioSource;
}

namespace ms::match {

class GunPickup : public Behaviour {
public:
    Ref<ShootingScript> shootingScript;  ///< set by the enemy that drops the pickup
    Ref<AudioSource> audioSource;        ///< the pickup's sound

    void Fields(FieldVisitor& v) override;
    void OnCollisionEnter(const Collision2D& collision) override;

    /// The mode this pickup gives.
    virtual GunMode mode() const = 0;
};

}  // namespace ms::match
