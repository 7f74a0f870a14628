/*
 * Keeps no flag of its own: each toggle writes the flipped value to the preferences, then Apply
 * and ShowLabels read it back, so audio switches and labels follow the same stored value.
 */
#include "match/SoundSettings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Text.h"

namespace ms::match {

void SoundSettings::Fields(FieldVisitor& v) {
    v.Field("musicLabel", musicLabel);
    v.Field("soundLabel", soundLabel);
}

// The default of 1 makes an unset key read as on; any nonzero value also counts as on.
bool SoundSettings::IsMusicOn(Engine& engine) { return engine.prefs().GetInt(kMusicKey, 1) != 0; }

bool SoundSettings::IsSoundOn(Engine& engine) { return engine.prefs().GetInt(kSoundKey, 1) != 0; }

void SoundSettings::Apply(Engine& engine) {
    AudioSystem& audio = engine.Get<AudioSystem>();
    audio.SetMusicOn(IsMusicOn(engine));
    audio.SetSoundOn(IsSoundOn(engine));
}

void SoundSettings::Start() {
    Apply(engine());
    ShowLabels();
}

void SoundSettings::ToggleMusic() {
    engine().prefs().SetInt(kMusicKey, IsMusicOn(engine()) ? 0 : 1);
    Apply(engine());
    ShowLabels();
}

void SoundSettings::ToggleSound() {
    // Stored before Apply, which reads the preference again and would otherwise set the old state.
    engine().prefs().SetInt(kSoundKey, IsSoundOn(engine()) ? 0 : 1);
    Apply(engine());
    ShowLabels();
}

void SoundSettings::ShowLabels() {
    musicLabel->SetText(IsMusicOn(engine()) ? "MUSIC ON" : "MUSIC OFF");
    soundLabel->SetText(IsSoundOn(engine()) ? "SOUND ON" : "SOUND OFF");
}

}  // namespace ms::match
