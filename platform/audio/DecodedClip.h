#pragma once
// Private to the audio bridge: a clip in the mixer's own form. Not for use outside platform/audio.

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SampleWork.h"

namespace ms {

struct AudioClip::Decoded {
    Mix_Chunk* chunk = nullptr;
    uint64_t device = 0;               // the device opening it was converted for
    std::unique_ptr<float[]> frames;   // the samples in the device's format, when the chunk reads them from here
    std::shared_ptr<SampleWork> work;  // or the worker's frames it reads

    Decoded() = default;
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    ~Decoded() {
        // Freeing a chunk halts the channels still playing it, so no channel reads freed samples.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

}  // namespace ms
