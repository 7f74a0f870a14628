#pragma once
// Private to the audio bridge: a clip in the mixer's own form. Not for use outside platform/audio.

#include <SDL_mixer.h>

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace ms {

struct AudioClip::Decoded {
    Mix_Chunk* chunk = nullptr;
    uint64_t device = 0;  // the device opening it was converted for

    Decoded() = default;
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    ~Decoded() {
        // Freeing a chunk halts the channels still playing it, so no channel reads freed samples.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

}  // namespace ms
