#pragma once
// The one music player of the game: the first one created keeps its entity across scene loads and loops
// its track; a copy that a later load brings destroys its own entity, so the music plays on unbroken.

#include "platform/core/Behaviour.h"

namespace ms {
class AudioSource;
}

namespace ms::match {

class GameMusicPlayer : public Behaviour {
public:
    /// Holds the music clip; should be created before this behaviour (listed earlier on the entity).
    Ref<AudioSource> audioSource;

    /// The live music player; empty before the first one is created (and after it is gone).
    static Ref<GameMusicPlayer> Instance() { return instance_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    static Ref<GameMusicPlayer> instance_;
};

}  // namespace ms::match
