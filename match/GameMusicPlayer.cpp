#include "match/GameMusicPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

Ref<GameMusicPlayer> GameMusicPlayer::instance_;

void GameMusicPlayer::Fields(FieldVisitor& v) {
    v.Field("audioSource", audioSource);
    // Shown in dumps and the inspector, never read: scene data or a copy must not replace the live one.
    if (!v.IsReading()) {
        Ref<GameMusicPlayer> shown = instance_;
        v.Field("instance", shown);
    }
}

void GameMusicPlayer::OnCreate() {
    if (instance_ && instance_ != this) {
        entity().Destroy();
        return;
    }
    instance_ = this;
    entity().KeepAcrossLoads();
    audioSource->loop = true;
    audioSource->Play();
}

}  // namespace ms::match
