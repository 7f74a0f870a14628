#pragma once
// The audio module's part of the engine: the sound device (silent in headless runs), the loader of clips
// (WAV/OGG paths under assets/ and the stock sounds by name) and a record of every play.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Subsystem.h"

namespace ms {

/// One play, as tests read them: the clip's name and the path of the entity that played it.
struct PlayRecord {
    std::string clip;
    std::string source;
    long long frame = 0;
};

class AudioSystem : public Subsystem {
public:
    /// Opens the sound device at once in a window; headless engines open the silent dummy driver at the
    /// first play, so that runs without sound pay nothing for it.
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    /// The device, opened on first use; null only when not even the silent driver opens (then plays are
    /// still counted).
    AudioDevice* device();
    const std::vector<PlayRecord>& plays() const { return plays_; }
    /// Plays of clips with this name.
    int PlaysOf(const std::string& clipName) const;

    void Record(const std::string& clip, const std::string& source);

private:
    std::shared_ptr<AudioDevice> device_;
    bool tried_ = false;
    std::vector<PlayRecord> plays_;
};

}  // namespace ms
