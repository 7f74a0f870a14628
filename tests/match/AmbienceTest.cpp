/*
 * Reloads scenes many times in one engine to check what must outlast a load and what must be
 * chosen anew. The music player survives as a single instance whose track plays on, while the sky
 * is drawn again at each load from the first three listed materials. Each load is followed by at
 * least one Step, so that the new components have started before anything is read.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "match/GameMusicPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::HarnessOptions;
using test::TestEngine;

constexpr const char* kSceneWithMusic = R"({"entities": [
  {"name": "Level"},
  {"name": "Music", "components": [
    {"type": "AudioSource", "clip": "music/loop"},
    {"type": "GameMusicPlayer", "audioSource": "Music#AudioSource"}]}
]})";

TEST(GameMusicPlayer, ReloadingKeepsOnePlayerAndOneUnbrokenTrack) {
    TestEngine t;
    EXPECT_FALSE(GameMusicPlayer::Instance()) << "none before the first scene that holds one";
    t.LoadSceneJson(kSceneWithMusic);
    t.Step(3);
    GameMusicPlayer* first = GameMusicPlayer::Instance().Get();
    ASSERT_NE(first, nullptr);
    AudioSource& music = *first->audioSource;
    EXPECT_TRUE(music.loop);
    // Each load brings in another Music entity, which has to remove itself in favour of the first.
    // The steps give it time to go.
    for (int load = 0; load < 4; ++load) {
        t.LoadSceneJson(kSceneWithMusic);
        t.Step(3);
    }
    EXPECT_EQ(GameMusicPlayer::Instance().Get(), first);
    EXPECT_EQ(t.scene().FindAll<GameMusicPlayer>().size(), 1u);
    EXPECT_EQ(t.scene().FindAll<AudioSource>().size(), 1u) << "every copy took its entity with it";
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.playCount(), 1);
    // Counts plays of the clip across all sources, so a copy that started playing before it was
    // removed would show up here.
    EXPECT_EQ(t.engine().Get<AudioSystem>().PlaysOf("music/loop"), 1) << "never restarted";

    t.LoadSceneJson(R"({"entities": [{"name": "Quiet"}]})");
    t.Step();
    EXPECT_TRUE(music.IsPlaying()) << "scenes without a music entity keep the music too";
}

// A scene whose SkyBoxChanger lists the given materials.
std::string SkyScene(const std::string& materials) {
    return R"({"settings": {"sky": "art/sky/day"}, "entities": [
      {"name": "Sky", "components": [{"type": "SkyBoxChanger", "materials": [)" +
           materials + "]}]}]}";
}

TEST(SkyBoxChanger, EachOfTheFirstThreeSkiesComesUpAboutAThirdOfTheLoads) {
    HarnessOptions seeded;
    // A fixed seed makes the 300 draws repeatable. The expected share is 100 each, and the bounds
    // below accept counts between 81 and 120.
    seeded.seed = 2024u;
    TestEngine t(seeded);
    const std::string scene = SkyScene(R"("art/sky/day", "art/sky/dusk", "art/sky/night", "art/match/sky-0")");
    constexpr int kLoads = 300;
    std::map<std::string, int> seen;
    for (int i = 0; i < kLoads; ++i) {
        t.LoadSceneJson(scene);
        t.Step();
        ++seen[t.engine().Get<RenderSystem>().skyMaterial()->name];
    }
    for (const char* sky : {"art/sky/day", "art/sky/dusk", "art/sky/night"}) {
        EXPECT_GT(seen[sky], kLoads * 0.27) << sky;
        EXPECT_LT(seen[sky], kLoads * 0.40) << sky;
    }
    EXPECT_EQ(seen["art/match/sky-0"], 0) << "a fourth entry is never used";
}

TEST(SkyBoxChanger, WithTooFewMaterialsAMissingDrawIsReportedAndTheSceneSkyStays) {
    TestEngine t;
    // Two materials for a draw among three: the third index has no entry. The scene's own sky is
    // not in the list, so seeing it means that nothing replaced it.
    const std::string scene = SkyScene(R"("art/sky/dusk", "art/sky/night")");
    int kept = 0;
    for (int i = 0; i < 60; ++i) {
        // Remembers the log's length so that only a line written by this load counts as its error.
        const size_t before = t.log().lines.size();
        t.LoadSceneJson(scene);
        t.Step();
        const bool stayed = t.engine().Get<RenderSystem>().skyMaterial()->name == "art/sky/day";
        const bool logged = t.log().lines.size() > before &&
                            t.log().lines.back().starts_with("Error in SkyBoxChanger.Start on \"Sky\"");
        EXPECT_EQ(stayed, logged);
        kept += stayed;
    }
    // Both outcomes have to occur, or the comparison above would have proved only one of them.
    // With an even draw, 60 loads without a single miss are practically impossible.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 60);
}

}  // namespace
}  // namespace ms::match
