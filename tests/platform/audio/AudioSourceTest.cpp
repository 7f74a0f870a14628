/*
 * Tests AudioSource components inside a running engine, from the source through AudioSystem to the
 * device. A source starts its clip with Play, which replaces its own earlier play, or with
 * PlayOneShot, which adds another on top. Plays are counted on the source, on the clip and in the
 * system under the clip's name, while the device tells how many are sounding now. The engine runs
 * headless, so game time decides when a play ends and a test has to step the engine to let one
 * finish.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/StockSounds.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

test::EngineOptions AudioOnly() {
    test::EngineOptions o;
    o.install = InstallAudio;
    return o;
}

std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    Synth s(seconds);
    s.Add({.frequency = 330, .duration = seconds, .volume = 0.5f, .envelope = {0.001f, 0.01f, 1.0f, 0.0f}});
    // The name matters: PlaysOf looks plays up by it.
    return AudioClip::FromSamples(name, s.Take());
}

class Sources : public ::testing::Test {
protected:
    // Accepts a null clip too, which gives a source with nothing to play.
    AudioSource& AddSource(const std::string& name, std::shared_ptr<AudioClip> clip) {
        AudioSource& s = t.scene().CreateEntity(name).AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        return s;
    }
    AudioSystem& audio() { return t.engine().Get<AudioSystem>(); }
    test::EngineHarness t{AudioOnly()};
};

TEST_F(Sources, AClipPlayedTwiceAtOnceCountsTwoPlaysThatOverlap) {
    AudioSource& gun = AddSource("Gun", Tone("shot", 3.0f));
    gun.PlayOneShot();
    gun.PlayOneShot();
    EXPECT_EQ(gun.playCount(), 2);
    EXPECT_EQ(gun.clip->playCount(), 2);
    EXPECT_EQ(audio().PlaysOf("shot"), 2);
    ASSERT_TRUE(audio().device());
    EXPECT_EQ(audio().device()->PlayingCount(), 2) << "the second play does not cut the first";
    EXPECT_TRUE(gun.IsPlaying());
    // Stop ends both one-shots of the source, not just the latest.
    gun.Stop();
    EXPECT_FALSE(gun.IsPlaying());
    EXPECT_EQ(audio().device()->PlayingCount(), 0);
}

TEST_F(Sources, PlayRestartsTheSourcesOwnClipInsteadOfLayeringIt) {
    AudioSource& s = AddSource("Engine", Tone("hum", 3.0f));
    s.Play();
    s.Play();
    // Both calls count as plays although only one is sounding.
    EXPECT_EQ(s.playCount(), 2);
    EXPECT_EQ(audio().device()->PlayingCount(), 1);
    // A one-shot can bring a clip and volume of its own, and it leaves the hum running.
    s.PlayOneShot(Tone("beep", 3.0f), 0.5f);
    EXPECT_EQ(audio().device()->PlayingCount(), 2);
    EXPECT_EQ(audio().PlaysOf("beep"), 1);
}

TEST_F(Sources, WithoutAClipNothingPlaysOrCounts) {
    AudioSource& s = AddSource("Empty", nullptr);
    s.Play();
    s.PlayOneShot();
    EXPECT_EQ(s.playCount(), 0);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(Sources, MusicOnAKeptEntityPlaysOnAcrossASceneLoadWithoutRestarting) {
    AudioSource& music = AddSource("Music", Tone("music", 5.0f));
    music.loop = true;
    // Only this entity is kept; "Local" goes with its scene, so its reference is not used after
    // the load.
    music.entity().KeepAcrossLoads();
    music.Play();
    AudioSource& local = AddSource("Local", Tone("local", 5.0f));
    local.Play();
    t.Step(3);
    t.LoadSceneJson(R"({"entities": [{"name": "Other"}]})");
    t.Step(3);
    ASSERT_TRUE(t.scene().Find("Music"));
    EXPECT_TRUE(music.IsPlaying());
    // Still 1: the same play went on, instead of a new one started after the load.
    EXPECT_EQ(music.playCount(), 1);
    EXPECT_EQ(audio().device()->PlayingCount(), 1) << "the unloaded scene's source stopped";
}

TEST_F(Sources, HeadlessPlaysLastTheirClipsLengthInGameTimeWhateverTheMixerThreadDoes) {
    // The rest of the test holds only in headless mode, so that is made sure of first.
    ASSERT_TRUE(t.engine().config().headless);
    AudioSource& shot = AddSource("Shot", Tone("short", 0.5f));
    AudioSource& hum = AddSource("Hum", Tone("hum", 0.1f));
    hum.loop = true;
    shot.PlayOneShot();
    hum.Play();
    // The mixer thread has ended the short play by now, in real time; the game's clock has not moved,
    // and it alone decides, so that replays dump the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_TRUE(shot.IsPlaying());
    // 0.4 s is short of the clip's 0.5 s; the next 0.2 s brings the total to 0.6 s and ends it.
    // The hum's 0.1 s clip has gone round several times by then.
    t.StepSeconds(0.4f);
    EXPECT_TRUE(shot.IsPlaying());
    t.StepSeconds(0.2f);
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_TRUE(hum.IsPlaying()) << "a loop plays until stopped";
    hum.Stop();
    EXPECT_FALSE(hum.IsPlaying());
}

TEST_F(Sources, ALongSessionKeepsPlayCountsButOnlyTheRecentPlays) {
    // Every play was kept for good: over a hundred matches of gunfire the record grew by megabytes.
    AudioSource& gun = AddSource("Gun", Tone("shot", 0.01f));
    for (int i = 0; i < 3000; ++i) {
        gun.PlayOneShot();
        // One step after every 20 plays, 150 in all, moves the game clock on so that the 0.01 s
        // plays can end.
        if (i % 20 == 0) t.Step();
    }
    EXPECT_EQ(audio().PlaysOf("shot"), 3000);
    // The list is cut to its newest entries, with the latest at the back, while the total per name
    // is kept apart from it and still reaches 3000.
    EXPECT_EQ(audio().plays().size(), AudioSystem::kRecentPlays);
    EXPECT_EQ(audio().plays().back().source, "Gun");
}

TEST_F(Sources, TheMusicAndSoundSwitchesSilenceTheirSourcesWithoutStoppingThem) {
    AudioSource& music = AddSource("Music", Tone("music", 5.0f));
    // This flag decides which switch the source follows; the gun leaves it unset and follows the
    // sound switch.
    music.music = true;
    music.loop = true;
    music.SetVolume(0.5f);
    AudioSource& gun = AddSource("Gun", Tone("shot", 5.0f));
    music.Play();
    gun.Play();
    // Checked first, so that the zero further down is known to come from the switch.
    ASSERT_NEAR(music.playingVolume(), 0.5f, 0.01f);
    ASSERT_NEAR(gun.playingVolume(), 1.0f, 0.01f);

    audio().SetMusicOn(false);
    // Exactly zero, where the audible volumes are given a small tolerance.
    EXPECT_EQ(music.playingVolume(), 0.0f);
    EXPECT_TRUE(music.IsPlaying()) << "silent, not stopped";
    EXPECT_NEAR(gun.playingVolume(), 1.0f, 0.01f) << "sounds follow the other switch";
    audio().SetMusicOn(true);
    EXPECT_NEAR(music.playingVolume(), 0.5f, 0.01f);
    EXPECT_EQ(music.playCount(), 1) << "it goes on where it was";

    audio().SetSoundOn(false);
    gun.Play();
    EXPECT_EQ(gun.playingVolume(), 0.0f) << "a play started while sound is off is silent";
    EXPECT_EQ(gun.playCount(), 2) << "and still counted";
    EXPECT_NEAR(music.playingVolume(), 0.5f, 0.01f);
    audio().SetSoundOn(true);
    // The play started in silence becomes audible as soon as the switch is on, without another
    // Play.
    EXPECT_NEAR(gun.playingVolume(), 1.0f, 0.01f);
}

TEST_F(Sources, DisablingASourceStopsIt) {
    AudioSource& s = AddSource("S", Tone("t", 3.0f));
    s.Play();
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(Sources, SceneDataPlaysOnAwakeAndLoadsStockSounds) {
    // The source starts during Build, so the checks below need no step.
    Entity& e = t.Build(R"({"name": "Chime", "components": [{"type": "AudioSource", "clip": "sound/pickup",
                            "playOnAwake": true, "volume": 0.25, "loop": false}]})");
    auto* s = e.GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->clip);
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    EXPECT_EQ(s->playCount(), 1);
    EXPECT_EQ(audio().PlaysOf("sound/pickup"), 1);

    // A clip that cannot be loaded ends up in the log with its path, and Build still returns.
    t.Build(R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": "sounds/missing.wav"}]})");
    EXPECT_TRUE(t.log().Contains("sounds/missing.wav"));
}

// A component listed before its source may start the source from its own OnCreate.
class PlaysOnCreate : public Component {
public:
    // Must be set before the entity is activated, because OnCreate uses it without a check.
    Ref<AudioSource> source;
    void OnCreate() override { source->Play(); }
};

TEST(AudioSourceOrder, ASourcePlayedBeforeItsOwnCreationStillPlays) {
    test::EngineHarness t(AudioOnly());
    Entity& e = t.scene().CreateEntity("Music");
    auto player = std::make_unique<PlaysOnCreate>();
    // Taken before the pointer is moved into the entity; the component itself stays where it is,
    // so the reference remains good.
    PlaysOnCreate& p = *player;
    // The entity is switched off while activation is held back, so both components can be attached
    // and linked before either is created.
    t.scene().SuspendActivation();
    e.SetActive(false);
    t.scene().ResumeActivation();
    e.Attach(std::move(player));
    // Attached second, and therefore created after the player that starts it.
    auto& source = static_cast<AudioSource&>(e.Attach(std::make_unique<AudioSource>()));
    source.SetClip(MakeStockSound("music/loop"));
    p.source = &source;
    e.SetActive(true);  // creates the player first, then the source
    // Exactly one: the early play is neither lost nor started again when the source itself is
    // created.
    EXPECT_EQ(source.playCount(), 1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(t.engine().Get<AudioSystem>().PlaysOf("music/loop"), 1);
}

}  // namespace
}  // namespace ms
