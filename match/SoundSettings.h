#pragma once
// The player's music and sound switches, kept in the preference store ("music" and "sound": 1 on, 0 off;
// never set reads on) and applied to the audio system. Buttons call ToggleMusic and ToggleSound; the
// labels read "MUSIC ON" or "MUSIC OFF", "SOUND ON" or "SOUND OFF".

#include <string>

#include "platform/core/Behaviour.h"

namespace ms {
class Engine;
class Text;
}  // namespace ms

namespace ms::match {

class SoundSettings : public Behaviour {
public:
    Ref<Text> musicLabel;
    Ref<Text> soundLabel;

    static constexpr const char* kMusicKey = "music";
    static constexpr const char* kSoundKey = "sound";

    void Fields(FieldVisitor& v) override;
    void Start() override;

    void ToggleMusic();
    void ToggleSound();

    /// Sets the audio system's switches from the store (at start-up, and on every change).
    static void Apply(Engine& engine);
    static bool IsMusicOn(Engine& engine);
    static bool IsSoundOn(Engine& engine);

private:
    void ShowLabels();
};

}  // namespace ms::match
