#pragma once
// The audio module's part of the engine: the sound device (silent in headless runs), the loader of clips
// (WAV/OGG paths under assets/ and the stock sounds by name), a record of every play, and the player's
// music and sound switches.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Subsystem.h"

namespace ms {

class AudioSource;
template <class>
class SubsystemLink;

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
    /// Starts plays whose clips were still being made (see AudioDevice::StartReady).
    void BeginFrame() override;
    /// The most recent plays (at most kRecentPlays): a long session plays sounds without end, and a full
    /// record of them grew the game by megabytes over a hundred matches.
    const std::deque<PlayRecord>& plays() const { return plays_; }
    static constexpr size_t kRecentPlays = 256;
    /// Plays of clips with this name, since the engine started.
    int PlaysOf(const std::string& clipName) const;

    void Record(const std::string& clip, const std::string& source);

    /// The player's switches: sources marked as music follow the music switch, every other one the sound
    /// switch. A switched-off source still plays (and counts its plays), silently, so music switched on
    /// again goes on where it is instead of starting over.
    void SetMusicOn(bool on);
    void SetSoundOn(bool on);
    bool IsMusicOn() const { return musicOn_; }
    bool IsSoundOn() const { return soundOn_; }
    /// 1 or 0: what the switches let through of a source's volume.
    float Gain(bool music) const { return (music ? musicOn_ : soundOn_) ? 1.0f : 0.0f; }

private:
    friend class SubsystemLink<AudioSystem>;
    friend class AudioSource;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void ApplySwitches();

    std::vector<AudioSource*> sources_;
    bool musicOn_ = true;
    bool soundOn_ = true;
    std::shared_ptr<AudioDevice> device_;
    bool tried_ = false;
    std::deque<PlayRecord> plays_;
    std::map<std::string, int, std::less<>> playsByClip_;
};

}  // namespace ms
