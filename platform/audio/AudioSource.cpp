/*
 * Turns play requests on an entity into voices on the shared device and holds those voices until
 * they end or are stopped. Both kinds of play go through Start, which counts the request before
 * asking for a channel, so a play that gets no voice still counts. The source keeps its own
 * volume, and the gain of the player's switch is multiplied in whenever a voice is started or
 * adjusted. Whether a play has ended is read from the game clock in headless runs and from the
 * mixer otherwise.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace ms {

AudioDevice* AudioSource::Device() const {
    // Nothing has played yet: there is nothing to stop or ask, so do not open the device for it.
    if (!system_ || (main_.channel < 0 && shots_.empty())) return nullptr;
    return system_->device();
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so non-finite values, infinity included, become silence;
    // 1.5 becomes 1.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume();
}

float AudioSource::audibleVolume() const { return system_ ? volume_ * system_->Gain(music) : volume_; }

void AudioSource::ApplyVolume() {
    AudioDevice* device = Device();
    if (!device) return;
    const float audible = audibleVolume();
    device->SetVolume(main_, audible);
    // Each shot keeps its own scale, so an audible volume of 0.5 puts a shot of scale 0.6 at 0.3.
    for (const Shot& shot : shots_) device->SetVolume(shot.voice, audible * shot.scale);
}

Voice AudioSource::Start(AudioClip& c, float gain, bool looping) {
    ++playCount_;
    // Another component's OnCreate may play this source before its own OnCreate has run (the music
    // player listed before its source): find the audio system then rather than drop the play.
    if (!system_ && !IsDestroyRequested()) system_.Register(*this);
    if (!system_) return {};
    system_->Record(c.name(), entity().Path());
    AudioDevice* device = system_->device();
    if (!device) {
        c.CountPlay();  // no device at all: the play is still counted
        return {};
    }
    std::string error;
    Voice voice = device->Play(c, gain * system_->Gain(music), looping, &error);
    if (!voice && !error.empty()) engine().log().Write("AudioSource " + entity().Path() + ": " + error);
    return voice;
}

double AudioSource::EndOf(const AudioClip& c, bool looping) const {
    // The clock stays below infinity, so a headless loop sounds until its voice is cleared.
    if (looping) return std::numeric_limits<double>::infinity();
    return static_cast<double>(engine().time().unscaledTime()) + static_cast<double>(c.length());
}

bool AudioSource::Sounds(const AudioDevice& device, Voice voice, double ends) const {
    if (!voice) return false;
    // The mixer thread ends a play at its own moment, which differs from run to run by a frame or so.
    if (engine().config().headless) return static_cast<double>(engine().time().unscaledTime()) < ends;
    return device.IsPlaying(voice);
}

void AudioSource::ForgetFinished() {
    AudioDevice* device = Device();
    if (!device) return;
    std::erase_if(shots_, [&](const Shot& shot) { return !Sounds(*device, shot.voice, shot.ends); });
}

void AudioSource::Play() {
    if (!clip) return;
    // Stopped while mainClip_ still holds the old clip, since the assignment below may drop the
    // last reference to it.
    if (AudioDevice* device = Device()) device->Stop(main_);
    mainClip_ = clip.ptr;
    main_ = Start(*mainClip_, volume_, loop);
    // Set even when Start gave no voice; Sounds checks the voice first, so a failed play does not
    // read as sounding.
    mainEnds_ = EndOf(*mainClip_, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> other, float volumeScale) {
    std::shared_ptr<AudioClip> c = other ? std::move(other) : clip.ptr;
    if (!c) return;
    ForgetFinished();
    // Only the lower end is limited: a scale of 2 on a volume of 0.4 asks for 0.8.
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    Voice voice = Start(*c, volume_ * scale, false);
    if (voice) {
        const double ends = EndOf(*c, false);
        shots_.push_back({voice, scale, std::move(c), ends});
    }
}

void AudioSource::Stop() {
    AudioDevice* device = Device();
    if (device) {
        device->Stop(main_);
        for (const Shot& shot : shots_) device->Stop(shot.voice);
    }
    main_ = {};
    mainClip_.reset();
    shots_.clear();
}

float AudioSource::playingVolume() const {
    AudioDevice* device = Device();
    return device ? device->Volume(main_) : 0.0f;
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = Device();
    if (!device) return false;
    if (Sounds(*device, main_, mainEnds_)) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [&](const Shot& shot) { return Sounds(*device, shot.voice, shot.ends); });
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    float vol = volume_;
    v.Field("volume", vol);
    // Goes through SetVolume so that a value read in is clamped and reaches voices already
    // playing.
    if (v.IsReading()) SetVolume(vol);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("music", music);
    if (!v.IsReading()) {
        int count = playCount_;
        v.Field("playCount", count);
        bool playing = IsPlaying();
        v.Field("isPlaying", playing);
    }
}

void AudioSource::OnCreate() {
    if (!system_) system_.Register(*this);
}

void AudioSource::OnEnable() {
    // Enabling again after a disable does not replay the clip, as awoken_ stays set.
    if (awoken_) return;
    awoken_ = true;
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // Stop reaches the device through system_, so it must run before the link is dropped.
    Stop();
    system_.Unregister(*this);
}

}  // namespace ms
