/*
 * Connects an engine's sources to the sound device and turns clip paths into clips. Each play is
 * recorded twice, as a running total per clip name and in a bounded list of recent plays. A
 * flipped switch goes out to the listed sources, which work out their own volumes again.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/StockSounds.h"
#include "platform/core/Engine.h"

namespace ms {

AudioSystem::AudioSystem(Engine& engine) : Subsystem(engine) {
    if (!engine.config().headless) device();
    engine.assets().RegisterLoader<AudioClip>(
        [&engine](const std::string& path, AssetCache& cache) -> std::shared_ptr<AudioClip> {
            // The mixer converts to its own rate when it first plays a clip.
            if (auto stock = MakeStockSound(path, 44100, &engine.diskCache())) return stock;
            // Reached only when no stock sound is made for this path, so stock names win over
            // files.
            std::filesystem::path file = cache.Resolve(path);
            if (file.empty()) {
                cache.log().Write("AudioClip \"" + path + "\": outside the assets folder");
                return nullptr;
            }
            std::string why;
            auto clip = AudioClip::Load(file.string(), &why);
            if (!clip) cache.log().Write("AudioClip \"" + path + "\": " + why);
            return clip;
        });
}

AudioSystem::~AudioSystem() = default;

AudioDevice* AudioSystem::device() {
    if (!tried_) {
        // Set before opening, so a failure is logged once and later calls return null without
        // another attempt.
        tried_ = true;
        std::string error, note;
        device_ = AudioDevice::Acquire(&error, &note, engine().config().headless);
        if (!note.empty()) engine().log().Write("Audio: " + note);
        if (!device_) engine().log().Write("Audio: " + error + "; plays are counted but not heard");
    }
    return device_.get();
}

int AudioSystem::PlaysOf(const std::string& clipName) const {
    auto it = playsByClip_.find(clipName);
    return it == playsByClip_.end() ? 0 : it->second;
}

void AudioSystem::Record(const std::string& clip, const std::string& source) {
    ++playsByClip_[clip];
    plays_.push_back({clip, source, engine().time().frameCount()});
    // Each call adds one entry, so one removal is enough: the 257th play drops the first, whose
    // total stays in playsByClip_.
    if (plays_.size() > kRecentPlays) plays_.pop_front();
}

void AudioSystem::Add(AudioSource& source) {
    // The list holds plain pointers, so a source must be removed before it is destroyed; adding it
    // twice keeps one entry.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::SetMusicOn(bool on) {
    if (musicOn_ == on) return;
    musicOn_ = on;
    ApplySwitches();
}

void AudioSystem::SetSoundOn(bool on) {
    if (soundOn_ == on) return;
    soundOn_ = on;
    ApplySwitches();
}

void AudioSystem::ApplySwitches() {
    for (AudioSource* source : sources_) source->ApplyVolume();
}

}  // namespace ms
