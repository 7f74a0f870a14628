/*
 * Start hooks the sound to the shot event of the aim component on the same entity, and the handler
 * counts each shot.
 */
#include "characters/ShotSound.h"

#include "characters/CharacterAim_Base.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::characters {

void ShotSound::Fields(FieldVisitor& v) {
    v.Field("audioSource", audioSource);
    v.Field("shotsSounded", shotsSounded);
}

void ShotSound::Start() {
    Require<CharacterAim_Base>().OnShoot.Subscribe(
        *this, [this](CharacterAim_Base*, const CharacterAim_Base::OnShootEventArgs&) {
            // audioSource must be set before the first shot.
            audioSource->PlayOneShot();
            ++shotsSounded;
        });
}

}  // namespace ms::characters
