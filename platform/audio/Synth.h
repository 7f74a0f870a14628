#pragma once
// A small synthesiser for the game's own sounds: tones of a few wave shapes with pitch sweeps and
// attack-decay-sustain-release envelopes, noise, a low-pass filter, mixed into one mono buffer. Times are in
// seconds, frequencies in hertz, levels from 0 to 1. Noise is seeded, so a sound comes out the same every run.

#include <cstdint>
#include <vector>

namespace ms {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Rises over `attack`, falls to `sustain` over `decay`, holds until the tone's duration ends, then fades
/// out over `release` (the release comes after the duration).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;   ///< at the start
    float endFrequency = 0.0f;  ///< at the end of the duration (an exponential sweep); 0 keeps `frequency`
    float duration = 0.2f;
    float volume = 0.5f;
    Envelope envelope;
    float lowPass = 0.0f;  ///< cut-off of a one-pole low-pass filter; 0 for none
    float duty = 0.5f;     ///< share of the period a square wave is high
};

class Synth {
public:
    /// A silent buffer of `seconds`.
    explicit Synth(float seconds, int sampleRate = 44100, uint32_t seed = 1);

    /// Mixes `tone` in from `at` seconds. A tail past the end is cut, or with `wrap` continues at the start,
    /// so that a loop has no seam.
    void Add(const Tone& tone, float at = 0.0f, bool wrap = false);
    /// The samples, scaled down evenly when any exceeds `peak`.
    std::vector<float> Take(float peak = 0.9f);

    int sampleRate() const { return sampleRate_; }

private:
    float NextNoise();

    int sampleRate_;
    uint32_t noise_;
    std::vector<float> samples_;
};

/// Envelope level `t` seconds after the start of a tone held for `duration`.
float EnvelopeLevel(const Envelope& e, float t, float duration);

}  // namespace ms
