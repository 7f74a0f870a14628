/*
 * Mixes tones sample by sample into one mono buffer. Add passes each tone through its wave, a
 * one-pole low-pass and EnvelopeLevel, then sums it onto what is already there, so overlapping
 * tones may exceed full scale until Take scales them down. Take moves the buffer out and so comes
 * last: a later Add finds no samples and returns. Noise tones share one generator state, so the
 * order they are added in changes how they come out.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ms {

// The release fades from the level reached at `duration`, not from `sustain`, so a tone that ends
// during its attack doesn't jump. With the default envelope the level is 0.85 at 0.03 s, halfway
// down the decay.
float EnvelopeLevel(const Envelope& e, float t, float duration) {
    if (t < 0.0f) return 0.0f;
    auto held = [&](float at) {
        if (at < e.attack) return at / e.attack;
        if (at < e.attack + e.decay) return 1.0f - (1.0f - e.sustain) * (at - e.attack) / e.decay;
        return e.sustain;
    };
    if (t < duration) return held(t);
    if (e.release <= 0.0f || t >= duration + e.release) return 0.0f;
    return held(duration) * (1.0f - (t - duration) / e.release);
}

// Xorshift never leaves a state of zero, so a seed of 0 becomes 1.
Synth::Synth(float seconds, int sampleRate, uint32_t seed)
    : sampleRate_(std::max(sampleRate, 1)),
      noise_(seed ? seed : 1),
      samples_(static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(sampleRate_))) {}

float Synth::NextNoise() {
    // xorshift32: cheap, and the same sequence on every machine.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void Synth::Add(const Tone& tone, float at, bool wrap) {
    if (samples_.empty() || tone.duration <= 0.0f) return;
    const float rate = static_cast<float>(sampleRate_);
    const float total = tone.duration + std::max(tone.envelope.release, 0.0f);
    const auto count = static_cast<size_t>(total * rate);
    const auto start = static_cast<long long>(std::llround(at * rate));
    const float end = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
    // One-pole low-pass: y += a (x - y), with a from the cut-off.
    const float alpha =
        tone.lowPass > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone.lowPass / rate) : 1.0f;
    float phase = 0.0f, filtered = 0.0f;
    const auto size = static_cast<long long>(samples_.size());
    // A tone without a sweep keeps its frequency (pow(1, x) is exactly 1), and the wrapped index steps
    // along instead of being divided out again for every sample: the music synthesises at start-up.
    const bool sweeps = end != tone.frequency || tone.frequency == 0.0f;
    // The second modulo brings a negative start into range: start -3 in a buffer of 10 gives -3 +
    // 10 = 7.
    long long wrapped = wrap ? ((start % size) + size) % size : 0;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        float freq = tone.frequency;
        if (sweeps) freq *= std::pow(end / tone.frequency, std::clamp(t / tone.duration, 0.0f, 1.0f));
        phase += freq / rate;
        phase -= std::floor(phase);
        float x = 0.0f;
        switch (tone.wave) {
            case Wave::Sine: x = std::sin(2.0f * std::numbers::pi_v<float> * phase); break;
            case Wave::Square: x = phase < tone.duty ? 1.0f : -1.0f; break;
            case Wave::Triangle: x = 4.0f * std::abs(phase - 0.5f) - 1.0f; break;
            case Wave::Saw: x = 2.0f * phase - 1.0f; break;
            case Wave::Noise: x = NextNoise(); break;
        }
        // Without a low-pass alpha is 1 and `filtered` equals x; a cut-off of 1000 Hz at 44100 Hz
        // gives about 0.13.
        filtered += alpha * (x - filtered);
        long long at_ = start + static_cast<long long>(i);
        if (wrap) {
            at_ = wrapped;
            if (++wrapped == size) wrapped = 0;
        }
        // Skipped samples have still advanced phase, filter and noise, so a tone starting before 0
        // enters mid-wave.
        if (at_ < 0 || at_ >= size) continue;
        samples_[static_cast<size_t>(at_)] += filtered * tone.volume * EnvelopeLevel(tone.envelope, t, tone.duration);
    }
}

std::vector<float> Synth::Take(float peak) {
    float highest = 0.0f;
    for (float s : samples_) highest = std::max(highest, std::abs(s));
    // Only ever scales down: a highest sample of 1.8 with peak 0.9 halves everything, while a
    // quieter mix stays as it is.
    if (highest > peak && highest > 0.0f)
        for (float& s : samples_) s *= peak / highest;
    return std::move(samples_);
}

}  // namespace ms
