#pragma once
// The sound output. Without a sound card (CI, headless runs) it opens SDL's silent dummy driver, which
// mixes and times sounds like a real one, so plays start, overlap, loop and end the same way everywhere.
// One device at a time; voices are handles to one play of a clip on one mixer channel. The mix keeps
// headroom and goes through a limiter, so plays stacked at full volume never clip.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ms {

/// One play of a clip; empty when the play could not start. Stays valid after the play ends (then it
/// simply no longer plays).
struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

class AudioDevice {
public:
    /// Opens the default sound device, or the dummy driver when that fails (the reason goes to `note`);
    /// `silent` opens the dummy at once. Returns nullptr with a reason in `error` when not even the dummy
    /// opens, or a device is already open.
    static std::unique_ptr<AudioDevice> Open(std::string* error = nullptr, std::string* note = nullptr,
                                             bool silent = false);
    /// The open device, shared by every engine of the process (tests run several), opened on first call.
    static std::shared_ptr<AudioDevice> Acquire(std::string* error = nullptr, std::string* note = nullptr,
                                                bool silent = false);
    /// True while some device is open (clips decode at load time then).
    static bool IsOpen();
    /// Counts the openings of the device; clips converted for an earlier opening convert again.
    static uint64_t Generation();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// "dummy" without sound output; otherwise the SDL driver in use ("pulseaudio", "alsa", ...).
    const std::string& driverName() const { return driver_; }
    bool IsSilent() const { return driver_ == "dummy"; }
    int sampleRate() const { return sampleRate_; }

    /// Starts `clip` on a free channel at `volume` (0-1), looping until stopped when `loop` is set. Every
    /// call that starts a play counts one play of the clip. An undecodable clip gives an empty voice and a
    /// reason in `error`.
    Voice Play(AudioClip& clip, float volume, bool loop, std::string* error = nullptr);
    /// Starts the plays of clips whose samples were still being made at `Play` and are done now (the
    /// audio system calls it every frame; `Play` does too).
    void StartReady();
    bool IsPlaying(Voice voice) const;
    /// Blocks until `voice` no longer plays (it ended, was stopped, or its channel went to another play)
    /// or `timeoutSeconds` of real time have passed; true when it no longer plays. It sleeps until the
    /// mixer reports a channel's end instead of asking again and again.
    bool WaitUntilEnded(Voice voice, float timeoutSeconds) const;
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    /// The volume `voice` plays at (0-1), 0 once it no longer plays.
    float Volume(Voice voice) const;
    /// Channels playing anything now.
    int PlayingCount() const;

    /// What the mix has done since the device opened: samples that left it at or over full scale (the
    /// limiter keeps this at 0), stereo frames the limiter turned down, and the loudest frame it was
    /// given (after the fixed headroom; above 1 that frame would have clipped).
    struct MixStats {
        uint64_t clippedSamples = 0;
        uint64_t limitedFrames = 0;
        float peakBeforeLimit = 0.0f;
    };
    MixStats mixStats() const;
    void StopAll();

private:
    AudioDevice() = default;
    bool Owns(Voice voice) const;

    std::string driver_;
    int sampleRate_ = 44100;
    bool startedAudio_ = false;
    std::vector<uint64_t> serials_;  // the serial of the voice last started on each channel
    uint64_t nextSerial_ = 1;
    struct Waiting {
        Voice voice;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
    };
    std::vector<Waiting> waiting_;  // plays holding their channel with silence until their clip is done
    std::shared_ptr<AudioClip> silence_;
};

}  // namespace ms
