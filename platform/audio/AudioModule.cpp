/*
 * Adds the audio subsystem to the given engine, then registers the source component under its type
 * name.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace ms {

void InstallAudio(Engine& engine) {
    engine.AddSubsystem<AudioSystem>();
    engine.types().Register<AudioSource>("AudioSource");
}

}  // namespace ms
