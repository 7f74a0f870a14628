/*
 * Checks the synthesiser from its envelope up to the finished stock sounds, without opening an
 * audio device. Tones are added to a Synth, and Take hands over the mixed samples, scaled down to
 * a peak where they are too loud. Most tests use 8000 samples a second, which keeps the work small
 * and the sample counts easy to follow. The stock sounds are judged by measurable traits: they are
 * loud enough, come out the same each time and, for the music, vary from section to section.
 */
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/audio/StockSounds.h"
#include "tests/platform/audio/TempFile.h"

namespace ms {
namespace {

TEST(Synth, EnvelopeRisesFallsHoldsAndReleases) {
    // The note lasts 1 s. The level reaches 1 at 0.1 s and falls to 0.5 by 0.2 s, passing 0.75
    // halfway. Release starts at 1 s and takes 0.2 s, so 1.1 s gives 0.25 and 1.3 s gives 0.
    Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    struct Row {
        float t, level;
    };
    for (Row r : {Row{-0.1f, 0}, {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f}, {0.5f, 0.5f}, {1.1f, 0.25f}, {1.3f, 0}})
        EXPECT_NEAR(EnvelopeLevel(e, r.t, 1.0f), r.level, 1e-4f) << r.t;
}

TEST(Synth, SineToneHasItsPitch) {
    Synth s(1.0f, 8000);
    s.Add({.wave = Wave::Sine,
           .frequency = 100,
           .duration = 1.0f,
           .volume = 0.5f,
           .envelope = {0.0001f, 0.0001f, 1.0f, 0.0f}});
    std::vector<float> out = s.Take();
    int rising = 0;
    // A sine crosses zero upwards once per cycle, so 100 Hz over 1 s gives about 100 crossings;
    // one may be gained or lost at the ends.
    for (size_t i = 1; i < out.size(); ++i) rising += out[i - 1] < 0.0f && out[i] >= 0.0f;
    EXPECT_NEAR(rising, 100, 1);
}

TEST(Synth, LoudMixesAreScaledToThePeak) {
    Synth s(0.1f, 8000);
    // The four waves overlap completely and add up, and Take must bring the loudest sample to 0.9.
    for (int i = 0; i < 4; ++i) s.Add({.wave = Wave::Square, .duration = 0.1f, .volume = 1.0f, .envelope = {}});
    float highest = 0;
    for (float v : s.Take(0.9f)) highest = std::max(highest, std::abs(v));
    EXPECT_NEAR(highest, 0.9f, 1e-4f);
}

TEST(StockSounds, EveryNameGivesAnAudibleClipThatComesOutTheSameEachTime) {
    for (const std::string& name : StockSoundNames()) {
        auto a = MakeStockSound(name, 8000);
        ASSERT_TRUE(a) << name;
        EXPECT_GT(a->length(), 0.05f) << name;
        test::TempFile fileA("stock.wav"), fileB("stockb.wav");
        std::string path = fileA.string(), pathB = fileB.string();
        ASSERT_TRUE(a->SaveWav(path));
        // Made again from scratch, so any randomness in a sound has to start from the same state
        // for the two files to match.
        ASSERT_TRUE(MakeStockSound(name, 8000)->SaveWav(pathB));
        std::ifstream fa(path, std::ios::binary), fb(pathB, std::ios::binary);
        std::string ba((std::istreambuf_iterator<char>(fa)), {}), bb((std::istreambuf_iterator<char>(fb)), {});
        EXPECT_EQ(ba, bb) << name;
        size_t loud = 0;
        // Skips the usual 44-byte WAV header and reads 16-bit samples, low byte first. 3000 is
        // about 9 percent of full scale, and 100 such samples are 12.5 ms at this rate.
        for (size_t i = 44; i + 1 < ba.size(); i += 2)
            loud += std::abs(static_cast<int16_t>(static_cast<uint8_t>(ba[i]) |
                                                  (static_cast<uint8_t>(ba[i + 1]) << 8))) > 3000;
        EXPECT_GT(loud, 100u) << name;
    }
    // An unknown name gives null.
    EXPECT_FALSE(MakeStockSound("sound/none"));
}

TEST(StockSounds, TheMusicIsAMinuteLongAndGoesSomewhereRatherThanRepeatingOneBar) {
    constexpr int kRate = 8000;
    const std::vector<float> music = MakeStockSound("music/loop", kRate)->samples();
    const float seconds = static_cast<float>(music.size()) / kRate;
    EXPECT_GE(seconds, 60.0f);
    // How far one stretch of the track is from another, sample by sample, against its own loudness.
    auto difference = [&](float fromA, float fromB, float length) {
        // The result is the squared difference divided by the first stretch's own power: 0 means
        // identical, and the floor of 1e-9 avoids dividing by zero in silence. Nothing checks the
        // bounds, and the furthest stretch ends at 48 + 8 = 56 s, so the track must be at least
        // that long.
        double diff = 0, power = 0;
        const auto a = static_cast<size_t>(fromA * kRate), b = static_cast<size_t>(fromB * kRate);
        for (size_t i = 0; i < static_cast<size_t>(length * kRate); ++i) {
            diff += std::pow(music[a + i] - music[b + i], 2.0);
            power += std::pow(music[a + i], 2.0);
        }
        return diff / std::max(power, 1e-9);
    };
    // The second, third and fourth sixteen seconds each differ from the first: no stretch repeats it.
    for (float section : {16.0f, 32.0f, 48.0f}) EXPECT_GT(difference(0.0f, section, 8.0f), 0.2) << section;
    EXPECT_LT(difference(0.0f, 8.0f, 8.0f), 0.01) << "within a section a phrase may repeat";
    // Every part of it sounds.
    for (float at = 0.0f; at + 2.0f <= seconds; at += 2.0f) {
        // Each window is 2 s, 16000 samples. The loop stops before a window would run past the
        // end, so a shorter tail is not looked at.
        float loudest = 0.0f;
        for (size_t i = 0; i < 2 * kRate; ++i)
            loudest = std::max(loudest, std::abs(music[static_cast<size_t>(at * kRate) + i]));
        EXPECT_GT(loudest, 0.1f) << "at " << at << " s";
    }
}

}  // namespace
}  // namespace ms
