#pragma once
// A gun pickup dropped by a shot enemy: when the marine touches it, it plays its sound, switches the guns
// to the mega gun for 50 bullets (every other mode and its count cleared) and vanishes.

#include "platform/core/Behaviour.h"

namespace ms {
class AudioSource;
}

namespace ms::match {

class ShootingScript;

class MegaGunItem : public Behaviour {
public:
    Ref<ShootingScript> shootingScript;  ///< set by the enemy that drops the pickup
    Ref<AudioSource> audioSource;        ///< the pickup's sound

    void Fields(FieldVisitor& v) override;
    void OnCollisionEnter(const Collision2D& collision) override;
};

}  // namespace ms::match
