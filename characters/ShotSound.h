#pragma once
// The sound of a body-part character's gun: every shot of the CharacterAim_Base on its entity plays
// `audioSource` once, over any shot still sounding. The Shooter's player and gunmen carry one each.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class AudioSource;
}

namespace ms::characters {

class ShotSound : public Behaviour {
public:
    Ref<AudioSource> audioSource;
    int shotsSounded = 0;

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace ms::characters
