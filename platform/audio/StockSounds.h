#pragma once
// The game's own sounds, synthesised at load time and known to the asset cache by name:
// "sound/shot", "sound/explosion-small", "sound/explosion-large", "sound/pickup", "sound/punch", "music/loop"
// (a tune of 32 bars, 64 s, that loops without a seam). Each is synthesised once per process and sample rate.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ms {

class DiskCache;

/// The clip of that name, or nullptr when no stock sound has it. With a cache, samples an earlier run of
/// the same program synthesised are read back instead.
std::shared_ptr<AudioClip> MakeStockSound(std::string_view name, int sampleRate = 44100,
                                          const DiskCache* cache = nullptr);
std::vector<std::string> StockSoundNames();

}  // namespace ms
