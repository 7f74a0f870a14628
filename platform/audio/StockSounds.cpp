#include "platform/audio/StockSounds.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/audio/SampleWork.h"
#include "platform/audio/Synth.h"
#include "platform/core/DiskCache.h"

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

// A blow that lands: a low thump that falls in pitch under a short, dull slap.
std::vector<float> Punch(int rate) {
    Synth s(0.2f, rate, 17);
    s.Add({.wave = Wave::Sine,
           .frequency = 150,
           .endFrequency = 55,
           .duration = 0.1f,
           .volume = 0.8f,
           .envelope = {0.001f, 0.04f, 0.5f, 0.06f}});
    s.Add({.wave = Wave::Noise,
           .duration = 0.03f,
           .volume = 0.45f,
           .envelope = {0.001f, 0.02f, 0.3f, 0.03f},
           .lowPass = 1800});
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

// The match's music: 32 bars at 120 beats a minute (64 s) in A minor, in four sections of eight bars, so
// that a player hears a tune go somewhere instead of one bar pattern over and over:
//   A   Am F C G twice: bass on the beats, an arpeggio in eighths, a kick on every beat and a hat between;
//   B   the same with a lead melody over it;
//   C   a half-time bridge, F G Em Am Dm G C E: held bass and pad chords, kick and snare, no arpeggio;
//   A'  A again with the bass bouncing in octaves, the arpeggio an octave up and the lead answering.
// Every tail wraps to the start, so the loop has no seam.
struct Bar {
    int root;  ///< semitones from A4 of the bass note
    bool minor;
};

constexpr float kBeat = 0.5f;
constexpr int kBarsPerSection = 8;

void Drums(Synth& s, float barStart, bool halfTime) {
    for (int b = 0; b < 4; ++b) {
        const float t = barStart + static_cast<float>(b) * kBeat;
        if (!halfTime || b % 2 == 0)
            s.Add({.wave = Wave::Sine,
                   .frequency = 150,
                   .endFrequency = 45,
                   .duration = 0.12f,
                   .volume = 0.6f,
                   .envelope = {0.001f, 0.05f, 0.5f, 0.08f}},
                  t, true);
        if (halfTime && b == 2)
            s.Add({.wave = Wave::Noise,
                   .duration = 0.08f,
                   .volume = 0.3f,
                   .envelope = {0.001f, 0.04f, 0.4f, 0.1f},
                   .lowPass = 3200},
                  t, true);
        if (!halfTime)
            s.Add({.wave = Wave::Noise, .duration = 0.02f, .volume = 0.12f, .envelope = {0.001f, 0.01f, 0.5f, 0.03f}},
                  t + kBeat * 0.5f, true);
    }
}

enum class BassLine { Beats, Held, Octaves };

void Bass(Synth& s, float barStart, const Bar& bar, BassLine line) {
    if (line == BassLine::Octaves) {
        for (int e = 0; e < 8; ++e)
            s.Add({.wave = Wave::Square,
                   .frequency = Note(bar.root + (e % 2 ? 12 : 0)),
                   .duration = kBeat * 0.4f,
                   .volume = 0.22f,
                   .envelope = {0.005f, 0.06f, 0.6f, 0.08f},
                   .lowPass = 1100,
                   .duty = 0.4f},
                  barStart + static_cast<float>(e) * kBeat * 0.5f, true);
        return;
    }
    if (line == BassLine::Held) {
        s.Add({.wave = Wave::Square,
               .frequency = Note(bar.root),
               .duration = 4 * kBeat * 0.9f,
               .volume = 0.22f,
               .envelope = {0.02f, 0.3f, 0.6f, 0.2f},
               .lowPass = 600,
               .duty = 0.4f},
              barStart, true);
        return;
    }
    for (int b = 0; b < 4; ++b)
        s.Add({.wave = Wave::Square,
               .frequency = Note(bar.root),
               .duration = kBeat * 0.8f,
               .volume = 0.25f,
               .envelope = {0.005f, 0.1f, 0.6f, 0.1f},
               .lowPass = 900,
               .duty = 0.4f},
              barStart + static_cast<float>(b) * kBeat, true);
}

int ChordStep(const Bar& bar, int i) {
    const int third = bar.minor ? 3 : 4;
    const int steps[3] = {0, third, 7};
    return steps[i % 3];
}

void Arpeggio(Synth& s, float barStart, const Bar& bar, int octave) {
    for (int e = 0; e < 8; ++e) {
        const int step = ChordStep(bar, e) + (e >= 3 && e < 6 ? 12 : 0);
        s.Add({.wave = Wave::Triangle,
               .frequency = Note(bar.root + 24 + 12 * octave + step),
               .duration = kBeat * 0.4f,
               .volume = 0.18f,
               .envelope = {0.004f, 0.05f, 0.5f, 0.12f}},
              barStart + static_cast<float>(e) * kBeat * 0.5f, true);
    }
}

void Pad(Synth& s, float barStart, const Bar& bar) {
    for (int i = 0; i < 3; ++i)
        s.Add({.wave = Wave::Saw,
               .frequency = Note(bar.root + 24 + ChordStep(bar, i)),
               .duration = 4 * kBeat,
               .volume = 0.07f,
               .envelope = {0.3f, 0.4f, 0.8f, 0.4f},
               .lowPass = 1100},
              barStart, true);
}

/// Four quarter notes over a bar from its chord, the shape turning with the bar's place in the phrase.
void Lead(Synth& s, float barStart, const Bar& bar, int barInPhrase, bool answer) {
    static constexpr int kShapes[4][4] = {{2, 1, 0, 1}, {0, 1, 2, 4}, {2, 4, 3, 1}, {1, 0, 1, 2}};
    const int* shape = kShapes[(barInPhrase + (answer ? 2 : 0)) % 4];
    for (int n = 0; n < 4; ++n) {
        // Chord tones up the octaves: 0-2 the triad, 3 the root an octave up, 4 the third an octave up.
        const int k = shape[n];
        const int step = k < 3 ? ChordStep(bar, k) : 12 + ChordStep(bar, k - 3);
        const float length = answer && n == 3 ? kBeat * 0.45f : kBeat * 0.85f;
        s.Add({.wave = Wave::Square,
               .frequency = Note(bar.root + 36 + step),
               .duration = length,
               .volume = 0.16f,
               .envelope = {0.01f, 0.08f, 0.7f, 0.12f},
               .lowPass = 2600,
               .duty = 0.25f},
              barStart + static_cast<float>(n) * kBeat + (answer ? kBeat * 0.5f * static_cast<float>(n % 2) : 0.0f),
              true);
    }
}

std::vector<float> Music(int rate) {
    const Bar verse[4] = {{-24, true}, {-28, false}, {-33, false}, {-26, false}};    // Am F C G
    const Bar bridge[8] = {{-28, false}, {-26, false}, {-29, true},  {-24, true},    // F G Em Am
                           {-31, true},  {-26, false}, {-33, false}, {-29, false}};  // Dm G C E
    constexpr int kSections = 4;
    const float barLength = 4 * kBeat;
    Synth s(static_cast<float>(kSections * kBarsPerSection) * barLength, rate, 5);
    for (int section = 0; section < kSections; ++section) {
        for (int i = 0; i < kBarsPerSection; ++i) {
            const float at = static_cast<float>(section * kBarsPerSection + i) * barLength;
            const bool isBridge = section == 2;
            const Bar& bar = isBridge ? bridge[i] : verse[i % 4];
            Drums(s, at, isBridge);
            Bass(s, at, bar, isBridge ? BassLine::Held : (section == 3 ? BassLine::Octaves : BassLine::Beats));
            if (isBridge) {
                Pad(s, at, bar);
                continue;
            }
            Arpeggio(s, at, bar, section == 3 ? 1 : 0);
            if (section == 1) Lead(s, at, bar, i % 4, false);
            if (section == 3) Lead(s, at, bar, i % 4, true);
        }
    }
    return s.Take(0.8f);
}

}  // namespace

std::vector<std::string> StockSoundNames() {
    return {"sound/shot",   "sound/explosion-small", "sound/explosion-large",
            "sound/pickup", "sound/punch",           "music/loop"};
}

namespace {

/// Bumped whenever a stock sound's synthesis changes without a rebuild of the program.
constexpr std::string_view kSynthVersion = "1";

std::optional<std::vector<float>> ReadCached(const DiskCache& cache, const std::string& key) {
    std::optional<std::string> bytes = cache.Load(key, kSynthVersion);
    if (!bytes || bytes->size() % sizeof(float) != 0) return std::nullopt;
    std::vector<float> samples(bytes->size() / sizeof(float));
    std::memcpy(samples.data(), bytes->data(), bytes->size());
    return samples;
}

void StoreCached(const DiskCache& cache, const std::string& key, const std::vector<float>& samples) {
    cache.Store(key, kSynthVersion,
                std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)));
}

}  // namespace

std::shared_ptr<AudioClip> MakeStockSound(std::string_view name, int rate, const DiskCache* cache) {
    // The music takes a while to synthesise; every engine of a process (tests run many) gets the samples
    // made the first time, which come out the same anyway, and with a cache so does the next run.
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::shared_ptr<const std::vector<float>>, std::less<>> made;
    std::lock_guard<std::mutex> lock(mutex);
    if (name == "music/loop") {
        // The longest by far: read or made on a worker, so the first frame does not wait for it.
        static std::map<int, std::shared_ptr<SampleWork>> music;
        std::shared_ptr<SampleWork>& work = music[rate];
        if (!work) {
            std::optional<DiskCache> disk;
            if (cache && cache->enabled()) disk = *cache;
            work = SampleWork::Start([disk = std::move(disk), rate]() {
                const std::string diskKey = "sound/music/loop@" + std::to_string(rate);
                if (disk)
                    if (std::optional<std::vector<float>> samples = ReadCached(*disk, diskKey))
                        return std::move(*samples);
                std::vector<float> samples = Music(rate);
                if (disk) StoreCached(*disk, diskKey, samples);
                return samples;
            });
        }
        return AudioClip::FromWork(std::string(name), work, rate);
    }
    const std::pair<std::string, int> key{std::string(name), rate};
    auto it = made.find(key);
    if (it == made.end()) {
        const std::string diskKey = "sound/" + std::string(name) + "@" + std::to_string(rate);
        std::optional<std::vector<float>> samples;
        if (cache && cache->enabled()) samples = ReadCached(*cache, diskKey);
        if (!samples) {
            if (name == "sound/shot")
                samples = Shot(rate);
            else if (name == "sound/explosion-small")
                samples = Explosion(rate, false);
            else if (name == "sound/explosion-large")
                samples = Explosion(rate, true);
            else if (name == "sound/pickup")
                samples = Pickup(rate);
            else if (name == "sound/punch")
                samples = Punch(rate);
            else
                return nullptr;
            if (cache && cache->enabled()) StoreCached(*cache, diskKey, *samples);
        }
        it = made.emplace(key, std::make_shared<const std::vector<float>>(std::move(*samples))).first;
    }
    return AudioClip::FromShared(std::string(name), it->second, rate);
}

}  // namespace ms
