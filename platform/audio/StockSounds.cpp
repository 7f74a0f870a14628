#include "platform/audio/StockSounds.h"

#include <cmath>

#include "platform/audio/Synth.h"

namespace ms {
namespace {

std::vector<float> Shot(int rate) {
    Synth s(0.25f, rate, 7);
    s.Add({.wave = Wave::Square,
           .frequency = 900,
           .endFrequency = 180,
           .duration = 0.12f,
           .volume = 0.35f,
           .envelope = {0.002f, 0.06f, 0.4f, 0.06f},
           .duty = 0.3f});
    s.Add({.wave = Wave::Noise,
           .duration = 0.04f,
           .volume = 0.5f,
           .envelope = {0.001f, 0.03f, 0.3f, 0.05f},
           .lowPass = 5000});
    return s.Take();
}

std::vector<float> Explosion(int rate, bool large) {
    float length = large ? 1.6f : 0.7f;
    Synth s(length + 0.1f, rate, large ? 11 : 13);
    s.Add({.wave = Wave::Noise,
           .duration = length * 0.3f,
           .volume = 0.9f,
           .envelope = {0.003f, length * 0.2f, 0.5f, length * 0.7f},
           .lowPass = large ? 700.0f : 1400.0f});
    s.Add({.wave = Wave::Sine,
           .frequency = large ? 110.0f : 160.0f,
           .endFrequency = large ? 30.0f : 45.0f,
           .duration = length * 0.4f,
           .volume = 0.8f,
           .envelope = {0.002f, 0.1f, 0.6f, length * 0.5f}});
    return s.Take();
}

std::vector<float> Pickup(int rate) {
    Synth s(0.35f, rate);
    const float notes[] = {659.3f, 880.0f, 1318.5f};
    for (int i = 0; i < 3; ++i)
        s.Add({.wave = Wave::Triangle,
               .frequency = notes[i],
               .duration = 0.06f,
               .volume = 0.5f,
               .envelope = {0.002f, 0.02f, 0.8f, 0.08f}},
              0.06f * static_cast<float>(i));
    return s.Take();
}

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Four bars at 120 beats a minute (A minor, F, C, G): bass on the beats, an arpeggio in eighths, a kick
// on every beat and a hat between. Every tail wraps to the start, so the loop has no seam.
std::vector<float> Music(int rate) {
    constexpr float beat = 0.5f;
    Synth s(16 * beat, rate, 5);
    const int roots[4] = {-24, -28, -33, -26};  // A2, F2, C2, G2
    const int chords[4][3] = {{0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int b = 0; b < 4; ++b) {
            float t = (bar * 4 + b) * beat;
            s.Add({.wave = Wave::Square,
                   .frequency = Note(roots[bar]),
                   .duration = beat * 0.8f,
                   .volume = 0.25f,
                   .envelope = {0.005f, 0.1f, 0.6f, 0.1f},
                   .lowPass = 900,
                   .duty = 0.4f},
                  t, true);
            s.Add({.wave = Wave::Sine,
                   .frequency = 150,
                   .endFrequency = 45,
                   .duration = 0.12f,
                   .volume = 0.6f,
                   .envelope = {0.001f, 0.05f, 0.5f, 0.08f}},
                  t, true);
            s.Add({.wave = Wave::Noise, .duration = 0.02f, .volume = 0.12f, .envelope = {0.001f, 0.01f, 0.5f, 0.03f}},
                  t + beat * 0.5f, true);
        }
        for (int e = 0; e < 8; ++e) {
            int step = chords[bar][e % 3] + (e >= 3 && e < 6 ? 12 : 0);
            s.Add({.wave = Wave::Triangle,
                   .frequency = Note(roots[bar] + 24 + step),
                   .duration = beat * 0.4f,
                   .volume = 0.18f,
                   .envelope = {0.004f, 0.05f, 0.5f, 0.12f}},
                  (bar * 4) * beat + e * beat * 0.5f, true);
        }
    }
    return s.Take(0.8f);
}

}  // namespace

std::vector<std::string> StockSoundNames() {
    return {"sound/shot", "sound/explosion-small", "sound/explosion-large", "sound/pickup", "music/loop"};
}

std::shared_ptr<AudioClip> MakeStockSound(std::string_view name, int rate) {
    std::vector<float> samples;
    if (name == "sound/shot")
        samples = Shot(rate);
    else if (name == "sound/explosion-small")
        samples = Explosion(rate, false);
    else if (name == "sound/explosion-large")
        samples = Explosion(rate, true);
    else if (name == "sound/pickup")
        samples = Pickup(rate);
    else if (name == "music/loop")
        samples = Music(rate);
    else
        return nullptr;
    return AudioClip::FromSamples(std::string(name), std::move(samples), rate);
}

}  // namespace ms
