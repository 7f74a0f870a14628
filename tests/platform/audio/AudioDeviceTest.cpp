/*
 * Plays clips on a device opened for each test and checks the voices it hands out, the bytes that
 * reach SDL_mixer and the statistics of the mix. Clips are synthesised, loaded from a WAV file or
 * still being made by a worker, and Prepare turns them into the chunk the mixer plays. Play
 * returns a Voice, which the later calls use to ask about that one play or to stop it. The mixer
 * runs on its own thread in real time, so tests either use clips long enough to outlast their
 * checks or wait for the end with a timeout.
 */
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/audio/DecodedClip.h"
#include "platform/audio/SampleWork.h"
#include "platform/audio/StockSounds.h"
#include "platform/audio/Synth.h"
#include "tests/platform/audio/TempFile.h"

namespace ms {
namespace {

std::shared_ptr<AudioClip> Beep(float seconds) {
    Synth s(seconds);
    // The sustain level of 1 and the release of 0 keep the tone at full level up to its last
    // sample, so it is audible for its whole length.
    s.Add({.frequency = 440, .duration = seconds, .volume = 0.5f, .envelope = {0.001f, 0.01f, 1.0f, 0.0f}});
    return AudioClip::FromSamples("beep", s.Take());
}

using test::TempFile;

// Only a stall of the whole machine makes the mixer take this long over a clip of a twentieth of a second.
constexpr float kMixerTimeout = 10.0f;

// The device belongs to the fixture and goes away with it. That matters because Open fails while
// another device is open, so one left over would break the next test.
class OpenDevice : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device = AudioDevice::Open(&error, &note);
        // A fatal failure in SetUp skips the test body, which uses device without checking it.
        ASSERT_TRUE(device) << error;
    }
    std::unique_ptr<AudioDevice> device;
    std::string note;
};

TEST_F(OpenDevice, AClipPlayedTwiceAtOnceCountsTwoPlaysThatOverlap) {
    auto clip = Beep(3.0f);
    Voice first = device->Play(*clip, 1.0f, false);
    Voice second = device->Play(*clip, 1.0f, false);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.channel, second.channel);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_EQ(device->PlayingCount(), 2);
    // This count belongs to the clip and adds up its plays on all channels.
    EXPECT_EQ(clip->playCount(), 2);
}

TEST_F(OpenDevice, AShortClipEndsUnlessItLoops) {
    auto clip = Beep(0.05f);
    Voice once = device->Play(*clip, 1.0f, false);
    // Both plays share one clip, so the end of the first must not end the looping one.
    Voice looping = device->Play(*clip, 1.0f, true);
    EXPECT_TRUE(device->WaitUntilEnded(once, kMixerTimeout));
    EXPECT_FALSE(device->IsPlaying(once));
    EXPECT_TRUE(device->IsPlaying(looping));
    device->Stop(looping);
    EXPECT_FALSE(device->IsPlaying(looping));
}

TEST_F(OpenDevice, AnOldVoiceDoesNotReachTheNextPlayOnItsChannel) {
    auto clip = Beep(2.0f);
    Voice old = device->Play(*clip, 1.0f, false);
    device->Stop(old);
    Voice next = device->Play(*clip, 1.0f, false);
    // The test means something only if the channel really is used again. The two voices then
    // differ in something other than the channel, and that is what keeps the old one from stopping
    // the new play.
    ASSERT_EQ(next.channel, old.channel);
    device->Stop(old);
    EXPECT_TRUE(device->IsPlaying(next));
    EXPECT_FALSE(device->IsPlaying(old));
}

TEST_F(OpenDevice, ManyOverlappingPlaysGetChannelsOfTheirOwn) {
    auto clip = Beep(3.0f);
    // SDL_mixer starts out with 8 channels, so 40 plays at once need more than its default.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(device->Play(*clip, 0.1f, false)) << i;
    EXPECT_EQ(device->PlayingCount(), 40);
}

TEST_F(OpenDevice, SynthesisedClipSavedAsWavLoadsBackWithItsLength) {
    TempFile file("beep.wav");
    const std::string path = file.string();
    std::string error;
    ASSERT_TRUE(Beep(0.5f)->SaveWav(path, &error)) << error;
    auto loaded = AudioClip::Load(path, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_NEAR(loaded->length(), 0.5f, 0.01f);
    EXPECT_TRUE(device->Play(*loaded, 1.0f, false));
}

// A synthesised clip goes straight into the device's format; the mixer must get the same bytes its own
// converter makes of the clip's WAV image (values past full scale and between two 16-bit steps included).
TEST_F(OpenDevice, ASynthesisedClipReachesTheMixerAsItsWavImageWould) {
    std::vector<float> samples = Beep(0.2f)->samples();
    // Scaled by 32767, the small values land on halves such as 0.5, 1.5 and -2.5, where rounding
    // up, down or to even gives different steps. 1.5 and -1.5 test the limits, and NaN has to come
    // out the same both ways.
    samples.insert(samples.end(), {1.5f, -1.5f, 0.5f / 32767.0f, -0.5f / 32767.0f, 1.5f / 32767.0f, -2.5f / 32767.0f,
                                   0.0f, std::nanf(""), 1.0f, -1.0f});
    auto direct = AudioClip::FromSamples("direct", samples);
    TempFile file("direct.wav");
    std::string error;
    ASSERT_TRUE(direct->SaveWav(file.string(), &error)) << error;
    auto viaWav = AudioClip::Load(file.string(), &error);
    ASSERT_TRUE(viaWav) << error;
    AudioClip::Decoded* a = direct->Prepare(&error);
    AudioClip::Decoded* b = viaWav->Prepare(&error);
    ASSERT_TRUE(a && b) << error;
    // The lengths must match before memcmp runs, since it reads a->chunk->alen bytes from both
    // buffers.
    ASSERT_EQ(a->chunk->alen, b->chunk->alen);
    EXPECT_EQ(std::memcmp(a->chunk->abuf, b->chunk->abuf, a->chunk->alen), 0);
}

// A clip whose samples a worker is still making: its play holds the channel (playing, silent) and the
// clip itself starts on that channel once the worker is done; a play stopped while waiting never starts.
TEST_F(OpenDevice, AClipStillBeingMadeStartsOnItsChannelWhenDone) {
    // Holds the worker back until the test opens it, so that the clip is sure to be pending during
    // the first checks.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    // The worker keeps its own shared pointer to the gate, so the mutex lives as long as the
    // lambda does.
    auto work = SampleWork::Start([gate] {
        std::unique_lock<std::mutex> lock(gate->mutex);
        // Waiting on the flag covers a wake-up without cause and a gate opened before the worker
        // gets here.
        gate->opened.wait(lock, [&] { return gate->open; });
        return Beep(2.0f)->samples();
    });
    auto clip = AudioClip::FromWork("later", work);
    ASSERT_TRUE(clip->Pending());
    Voice played = device->Play(*clip, 0.5f, false);
    Voice stopped = device->Play(*clip, 0.5f, false);
    ASSERT_TRUE(played && stopped);
    EXPECT_TRUE(device->IsPlaying(played)) << "underway while it waits";
    EXPECT_EQ(clip->playCount(), 2);
    device->Stop(stopped);
    {
        // The flag changes under the mutex, so the change cannot fall between the worker's look at
        // it and its going to sleep, which would lose the notification.
        std::lock_guard<std::mutex> lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    EXPECT_EQ(clip->samples().size(), Beep(2.0f)->samples().size()) << "reading the samples waits for them";
    ASSERT_FALSE(clip->Pending());
    // The finished clip is put on its channel by this call. The play stopped earlier has given up
    // its claim and stays silent.
    device->StartReady();
    EXPECT_TRUE(device->IsPlaying(played));
    EXPECT_FALSE(device->IsPlaying(stopped));
    std::string error;
    AudioClip::Decoded* decoded = clip->Prepare(&error);
    ASSERT_TRUE(decoded) << error;
    // The channel now holds the clip's own chunk and no longer whatever kept it busy and silent.
    // Prepare returns that same chunk when asked again.
    EXPECT_EQ(Mix_GetChunk(played.channel), decoded->chunk);
    EXPECT_FLOAT_EQ(device->Volume(played), 0.5f) << "the channel keeps the volume of the play";
    EXPECT_TRUE(device->WaitUntilEnded(played, kMixerTimeout)) << "not looping: it ends after its 2 s";
}

TEST_F(OpenDevice, AFileThatIsNoSoundIsReportedWithItsName) {
    TempFile file("ms_not_a_sound.wav");
    const std::string path = file.string();
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(path) << "this is not a sound";
    std::string error;
    EXPECT_FALSE(AudioClip::Load(path, &error));
    EXPECT_NE(error.find("ms_not_a_sound.wav"), std::string::npos) << error;
}

TEST_F(OpenDevice, StackedExplosionsAreLimitedInsteadOfClipping) {
    // A burst of kills: a dozen explosions started together, each at full volume.
    auto large = MakeStockSound("sound/explosion-large");
    auto small = MakeStockSound("sound/explosion-small");
    ASSERT_TRUE(large && small);
    std::vector<Voice> voices;
    // Large and small alternate, twelve plays in all, which makes voices[1] the first small
    // explosion.
    for (int i = 0; i < 6; ++i) {
        voices.push_back(device->Play(*large, 1.0f, false));
        voices.push_back(device->Play(*small, 1.0f, false));
    }
    // The mixer runs on its own thread at the driver's pace; the stack is loudest in its first half second.
    EXPECT_TRUE(device->WaitUntilEnded(voices[1], kMixerTimeout));
    // Read once that small explosion has ended, so the mixer has already been through the loud
    // start of the stack.
    const AudioDevice::MixStats stats = device->mixStats();
    EXPECT_GT(stats.peakBeforeLimit, 1.0f) << "the stack is louder than full scale";
    EXPECT_GT(stats.limitedFrames, 0u);
    EXPECT_EQ(stats.clippedSamples, 0u) << "yet nothing leaves the mix clipped";
}

TEST_F(OpenDevice, OnlyOneDeviceAtATime) {
    std::string error;
    // The fixture already holds a device, so this call returns null and fills in the error.
    EXPECT_FALSE(AudioDevice::Open(&error));
    EXPECT_FALSE(error.empty());
}

// A plain TEST, because the fixture would already have a device open.
TEST(AudioDevice, WithoutAUsableDriverFallsBackToTheDummy) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the text getenv points to may change once setenv runs.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string error, note;
    auto device = AudioDevice::Open(&error, &note);
    // The variable is put back before the first assertion, so a failure cannot leave the bad
    // driver name to later tests.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->driverName(), "dummy");
    // Falling back counts as success, so the reason comes in the note and not in the error.
    EXPECT_FALSE(note.empty());
    auto clip = Beep(1.0f);
    EXPECT_TRUE(device->IsPlaying(device->Play(*clip, 1.0f, false)));
}

}  // namespace
}  // namespace ms
