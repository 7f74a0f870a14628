#pragma once
// Plays clips from an entity. `Play` (re)starts the source's own clip, looping when `loop` is set;
// `PlayOneShot` adds a play of a clip that overlaps whatever already plays. Every play is counted, on a
// silent device too, so tests can check what sounded. Disabling or destroying the source stops its plays;
// a source on an entity kept across scene loads (the music) keeps playing through the load. The player's
// music and sound switches (AudioSystem) silence sources without stopping them.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/SubsystemLink.h"

namespace ms {

class AudioSystem;

class AudioSource : public Component {
public:
    Asset<AudioClip> clip;
    bool loop = false;
    /// Starts `clip` when the source is first enabled.
    bool playOnAwake = false;
    /// Follows the player's music switch instead of the sound switch (AudioSystem).
    bool music = false;

    float volume() const { return volume_; }
    /// 0-1; applies to the plays under way as well.
    void SetVolume(float volume);

    void SetClip(std::shared_ptr<AudioClip> c) {
        clip.path = c ? c->name() : std::string{};
        clip.ptr = std::move(c);
    }

    /// Stops the source's previous `Play` and starts its clip again (nothing without a clip). A change of
    /// `loop` takes effect at the next Play.
    void Play();
    /// Plays `other` (or the source's own clip) once at `volumeScale` times the volume, overlapping.
    void PlayOneShot(std::shared_ptr<AudioClip> other = nullptr, float volumeScale = 1.0f);
    /// Stops every play of this source.
    void Stop();
    /// True while a play of this source sounds. In headless runs it follows game time (a play lasts its
    /// clip's length from the frame it started; a loop until stopped), not the mixer thread, so that
    /// replays dump the same every time.
    bool IsPlaying() const;

    /// Plays started by this source (Play and PlayOneShot).
    int playCount() const { return playCount_; }
    /// The volume its plays sound at: `volume` as far as the player's switch for it lets through.
    float audibleVolume() const;
    /// Puts the audible volume on the plays under way (after a switch changed).
    void ApplyVolume();
    /// The volume the source's `Play` sounds at now on the device; 0 when it does not play.
    float playingVolume() const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Voice Start(AudioClip& c, float gain, bool looping);
    void ForgetFinished();
    AudioDevice* Device() const;
    /// Whether a play started on `voice` that ends at `ends` (game clock) still sounds.
    bool Sounds(const AudioDevice& device, Voice voice, double ends) const;
    /// When a play of `c` started now ends on the game clock (never, for a loop).
    double EndOf(const AudioClip& c, bool looping) const;

    float volume_ = 1.0f;
    int playCount_ = 0;
    bool awoken_ = false;
    // Each play holds its clip: freeing a clip halts its plays, and a one-shot's clip may have no other owner.
    struct Shot {
        Voice voice;
        float scale;
        std::shared_ptr<AudioClip> clip;
        double ends = 0.0;
    };
    Voice main_;
    double mainEnds_ = 0.0;
    std::shared_ptr<AudioClip> mainClip_;
    std::vector<Shot> shots_;
    SubsystemLink<AudioSystem> system_;
};

}  // namespace ms
