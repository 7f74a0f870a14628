#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include "platform/audio/DecodedClip.h"

namespace ms {
namespace {

constexpr int kFirstChannels = 32;
// Overlapping plays beyond this many at once take no new channel; a game that needs more has a bug.
constexpr int kMaxChannels = 256;

bool deviceOpen = false;
uint64_t generation = 0;

void Say(std::string* out, std::string text) {
    if (out) *out = std::move(text);
}

int MixerVolume(float volume) {
    if (!std::isfinite(volume)) volume = 0.0f;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer adds channels in floating point, so a sum above full scale survives to the post-mix hook,
// where the limiter brings it back under full scale before the driver turns it into its own format (which
// would clip it).
// SDL's audio thread sleeps a buffer's time between mixes and, when the device closes, twice that to let
// it drain: the silent dummy driver (headless runs, tests) takes short buffers so that quitting does not
// wait on it (1024 frames cost 70 ms at every exit).
constexpr int kDeviceFrames = 1024;
constexpr int kDummyFrames = 128;
bool OpenMixer(int frames = kDeviceFrames) { return Mix_OpenAudio(44100, AUDIO_F32SYS, 2, frames) == 0; }

// The limiter after the mix: a fixed headroom, then a gain that drops at once to what keeps the loudest
// sample of a frame under the ceiling and recovers over about a tenth of a second. Stacked explosions duck
// the mix for a moment instead of clipping. Runs on the mixer's thread; the counters are atomics.
struct Limiter {
    static constexpr float kHeadroom = 0.7f;
    static constexpr float kCeiling = 0.95f;
    float gain = 1.0f;
    float release = 0.0f;  // per stereo frame, set from the sample rate at opening
    std::atomic<uint64_t> clipped{0};
    std::atomic<uint64_t> limited{0};
    std::atomic<float> peakIn{0.0f};
};

Limiter& TheLimiter() {
    static Limiter limiter;
    return limiter;
}

void Limit(void* /*user*/, Uint8* stream, int bytes) {
    Limiter& l = TheLimiter();
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    uint64_t clipped = 0, limited = 0;
    float peakIn = l.peakIn.load(std::memory_order_relaxed);
    for (int f = 0; f < frames; ++f) {
        float& left = samples[2 * f];
        float& right = samples[2 * f + 1];
        if (!std::isfinite(left)) left = 0.0f;
        if (!std::isfinite(right)) right = 0.0f;
        const float loudest = std::max(std::abs(left), std::abs(right)) * Limiter::kHeadroom;
        peakIn = std::max(peakIn, loudest);
        const float wanted = loudest * l.gain > Limiter::kCeiling ? Limiter::kCeiling / loudest : 1.0f;
        if (wanted < l.gain)
            l.gain = wanted;
        else
            l.gain += (1.0f - l.gain) * l.release;
        if (l.gain < 0.999f) ++limited;
        const float g = Limiter::kHeadroom * l.gain;
        left *= g;
        right *= g;
        clipped += (std::abs(left) >= 1.0f) + (std::abs(right) >= 1.0f);
    }
    l.peakIn.store(peakIn, std::memory_order_relaxed);
    l.clipped.fetch_add(clipped, std::memory_order_relaxed);
    l.limited.fetch_add(limited, std::memory_order_relaxed);
}

// The mixer calls ChannelEnded on its own thread (or inside Mix_HaltChannel) once a channel has stopped
// playing, so a waiting thread wakes on each end. The callback only counts: it runs with the mixer's lock
// held, so it must not call the mixer, and nobody holding `mutex` ever waits for that lock.
struct Ends {
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t count = 0;
};

Ends& ChannelEnds() {
    static Ends ends;
    return ends;
}

void ChannelEnded(int /*channel*/) {
    Ends& ends = ChannelEnds();
    {
        std::lock_guard<std::mutex> lock(ends.mutex);
        ++ends.count;
    }
    ends.changed.notify_all();
}

}  // namespace

bool AudioDevice::IsOpen() { return deviceOpen; }

std::shared_ptr<AudioDevice> AudioDevice::Acquire(std::string* error, std::string* note, bool silent) {
    static std::weak_ptr<AudioDevice> shared;
    if (auto live = shared.lock()) return live;
    std::shared_ptr<AudioDevice> device = Open(error, note, silent);
    shared = device;
    return device;
}

uint64_t AudioDevice::Generation() { return generation; }

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string* error, std::string* note, bool silent) {
    if (deviceOpen) {
        Say(error, "a sound device is already open");
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    bool opened = false;
    if (!silent) {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) device->startedAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        const char* driver = SDL_WasInit(SDL_INIT_AUDIO) ? SDL_GetCurrentAudioDriver() : nullptr;
        const bool dummy = driver && std::string_view(driver) == "dummy";
        opened = SDL_WasInit(SDL_INIT_AUDIO) && OpenMixer(dummy ? kDummyFrames : kDeviceFrames);
    }
    if (!opened) {
        // SDL does not fall back by itself: with no sound card the default driver just fails to open.
        std::string reason = SDL_GetError();
        if (SDL_WasInit(SDL_INIT_AUDIO)) {
            opened = SDL_AudioInit("dummy") == 0 && OpenMixer(kDummyFrames);
        } else {
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            device->startedAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            opened = device->startedAudio_ && OpenMixer(kDummyFrames);
        }
        if (!opened) {
            Say(error, std::string("cannot open even the dummy sound driver: ") + SDL_GetError());
            if (device->startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        if (!silent) Say(note, "no sound device (" + reason + "); sounds play on the silent dummy driver");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = driver ? driver : "unknown";
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels)) device->sampleRate_ = freq;
    Mix_AllocateChannels(kFirstChannels);
    device->serials_.assign(kFirstChannels, 0);
    Limiter& limiter = TheLimiter();
    limiter.gain = 1.0f;
    limiter.release = 1.0f - std::exp(-1.0f / (0.1f * static_cast<float>(device->sampleRate_)));
    limiter.clipped = 0;
    limiter.limited = 0;
    limiter.peakIn = 0.0f;
    Mix_SetPostMix(&Limit, nullptr);
    ChannelEnds();  // made before the mixer thread can call ChannelEnded
    Mix_ChannelFinished(&ChannelEnded);
    deviceOpen = true;
    ++generation;
    return device;
}

AudioDevice::~AudioDevice() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

Voice AudioDevice::Play(AudioClip& clip, float volume, bool loop, std::string* error) {
    AudioClip::Decoded* decoded = clip.Prepare(error);
    if (!decoded) return {};
    auto channels = static_cast<int>(serials_.size());
    int channel = -1;
    for (int i = 0; i < channels && channel < 0; ++i)
        if (!Mix_Playing(i)) channel = i;
    if (channel < 0 && channels < kMaxChannels) {
        int grown = std::min(channels * 2, kMaxChannels);
        Mix_AllocateChannels(grown);
        serials_.resize(static_cast<size_t>(grown), 0);
        channel = channels;
    }
    if (channel < 0) {
        Say(error, "all " + std::to_string(kMaxChannels) + " sound channels are busy; " + clip.name() + " not played");
        return {};
    }
    // The volume goes on before the start so that the first samples already play at it.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, decoded->chunk, loop ? -1 : 0) < 0) {
        Say(error, "cannot play " + clip.name() + ": " + Mix_GetError());
        return {};
    }
    clip.CountPlay();
    Voice voice{channel, nextSerial_++};
    serials_[static_cast<size_t>(channel)] = voice.serial;
    return voice;
}

bool AudioDevice::Owns(Voice voice) const {
    return voice.channel >= 0 && static_cast<size_t>(voice.channel) < serials_.size() &&
           serials_[static_cast<size_t>(voice.channel)] == voice.serial;
}

bool AudioDevice::IsPlaying(Voice voice) const { return Owns(voice) && Mix_Playing(voice.channel) != 0; }

bool AudioDevice::WaitUntilEnded(Voice voice, float timeoutSeconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(timeoutSeconds);
    Ends& ends = ChannelEnds();
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard<std::mutex> lock(ends.mutex);
            seen = ends.count;
        }
        // The mixer marks a channel stopped before it reports the end, so an end reported after `seen`
        // was read is one this check may have missed: wait for it, then look again.
        if (!IsPlaying(voice)) return true;
        std::unique_lock<std::mutex> lock(ends.mutex);
        if (!ends.changed.wait_until(lock, deadline, [&] { return ends.count != seen; })) {
            lock.unlock();
            return !IsPlaying(voice);
        }
    }
}

void AudioDevice::Stop(Voice voice) {
    if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

void AudioDevice::SetVolume(Voice voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

float AudioDevice::Volume(Voice voice) const {
    if (!IsPlaying(voice)) return 0.0f;
    return static_cast<float>(Mix_Volume(voice.channel, -1)) / static_cast<float>(MIX_MAX_VOLUME);
}

int AudioDevice::PlayingCount() const { return Mix_Playing(-1); }

AudioDevice::MixStats AudioDevice::mixStats() const {
    const Limiter& l = TheLimiter();
    return {l.clipped.load(), l.limited.load(), l.peakIn.load()};
}

void AudioDevice::StopAll() { Mix_HaltChannel(-1); }

}  // namespace ms
