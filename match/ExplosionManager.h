#pragma once
// Plays the explosion sounds: the small one for an enemy, the large one for a mother ship. Plays in quick
// succession overlap.

#include "platform/core/Behaviour.h"

namespace ms {
class AudioSource;
}

namespace ms::match {

class ExplosionManager : public Behaviour {
public:
    Ref<AudioSource> small;
    Ref<AudioSource> large;

    void Fields(FieldVisitor& v) override;
    void PlaySmall();
    void PlayLarge();
};

}  // namespace ms::match
