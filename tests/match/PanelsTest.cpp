// The panels around a match as a player meets them: the result panel after the marine's death (score,
// best, NEW BEST, PLAY AGAIN and MENU, and no pausing under it), the music and sound switches on the menu
// and the pause panel, and the start menu's question before quitting.

#include <gtest/gtest.h>

#include <string>

#include "match/Move.h"
#include "match/PauseMenu.h"
#include "match/QuitConfirm.h"
#include "match/ResultSummary.h"
#include "match/SandboxPicker.h"
#include "match/ScoreManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::TestEngine;

// One engine serves a whole test, so stored preferences and the audio switches outlive each scene
// loaded within it. References to a scene's components do not, and have to be fetched again after
// a load.
class Panels : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return; a failed load
    // ends this helper but not the test that called it. The two steps let the new scene start up
    // before anything is read from it.
    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow(scene, &error)) << error;
        t.Step(2);
    }
    bool Shown(const std::string& path) { return t.Find(path).GetComponent<Canvas>()->enabled(); }
    std::string TextOf(const std::string& path) { return t.Find(path).GetComponent<Text>()->text; }
    /// The marine of the range falls off the world with `score` points; the panel shows 2 s later.
    void DieWithScore(int score) {
        // The score has to be in place before the fall, since the result panel shows the score the
        // match ended with.
        t.Find("Match").GetComponent<ScoreManager>()->score = score;
        t.Find("Marine").transform().SetPosition({0.0f, -20.0f, 0.0f});
        // Half a second more than the 2 s the panel waits, so the exact frame does not matter
        // here.
        t.StepSeconds(2.5f);
        ASSERT_TRUE(t.Find("Marine").GetComponent<Move>()->deadByHit);
        ASSERT_TRUE(Shown("ResultPanel"));
    }

    TestEngine t;
};

// A new best must be strictly higher. With 300 stored, 500 points show 500 and NEW BEST; with 500
// stored, the same 500 points show 500 without it, and a first match of 0 points earns nothing
// either.
TEST_F(Panels, TheResultPanelShowsTheScoreTheBestAndNewBestOnlyWhenBeaten) {
    struct Row {
        int storedBest, score;
        const char* best;
        bool newBest;
    };
    for (const Row row : {Row{300, 500, "500", true}, Row{700, 500, "700", false}, Row{500, 500, "500", false},
                          Row{0, 0, "0", false}}) {
        SCOPED_TRACE(std::to_string(row.storedBest) + " then " + std::to_string(row.score));
        // Written before each load, because the row before may have left its own best in the
        // store.
        t.engine().prefs().SetInt("highscore", row.storedBest);
        Load("FiringRange");
        EXPECT_FALSE(t.Find("ResultPanel/Panel/NewBest").activeSelf());
        DieWithScore(row.score);
        EXPECT_EQ(TextOf("ResultPanel/Panel/Score"), std::to_string(row.score));
        EXPECT_EQ(TextOf("ResultPanel/Panel/Best"), row.best);
        // Asks for the whole hierarchy, unlike the check before the death: the label counts as
        // showing only if its parents are active too.
        EXPECT_EQ(t.Find("ResultPanel/Panel/NewBest").IsActiveInHierarchy(), row.newBest);
    }
}

TEST_F(Panels, PlayAgainStartsANewMatchAndMenuGoesToTheStartMenu) {
    Load("FiringRange");
    DieWithScore(200);
    t.Click("ResultPanel/Panel/Restart");
    EXPECT_EQ(t.scene().name(), "SampleScene");
    // PLAY AGAIN has left the range for the real match scene, so the range is loaded afresh for
    // the second button.
    Load("FiringRange");
    DieWithScore(200);
    t.Click("ResultPanel/Panel/Menu");
    EXPECT_EQ(t.scene().name(), "StartMenu");
}

TEST_F(Panels, NothingPausesTheMatchOnceItsResultShows) {
    Load("FiringRange");
    // The reference holds for the whole test, as no other scene is loaded after this.
    PauseMenu& pause = *t.Find("PausePanel").GetComponent<PauseMenu>();
    // Pausing and resuming once shows that the key works, so the refusals after the death are due
    // to the result and not to a dead key.
    t.PressKey("Escape");
    ASSERT_TRUE(pause.paused()) << "Escape pauses a match under way";
    t.PressKey("Escape");
    ASSERT_FALSE(pause.paused());

    DieWithScore(100);
    for (const char* key : {"Escape", "Back"}) {
        t.PressKey(key);
        EXPECT_FALSE(pause.paused()) << key;
        EXPECT_FALSE(Shown("PausePanel"));
    }
    pause.Pause();  // what the on-screen pause button calls
    EXPECT_FALSE(pause.paused());
    // The refused pause must not stop the clock either.
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
    EXPECT_TRUE(Shown("ResultPanel"));
}

// Both places work the same two switches of the engine's audio, so each row flips them in one
// place and then finds them still flipped on the start menu.
TEST_F(Panels, MusicAndSoundSwitchOnTheMenuAndThePausePanelAndAreStored) {
    AudioSystem& audio = t.engine().Get<AudioSystem>();
    struct Row {
        const char* scene;
        const char* music;
        const char* sound;
    };
    for (const Row row : {Row{"StartMenu", "MainPanel/MusicButton", "MainPanel/SoundButton"},
                          Row{"FiringRange", "PausePanel/Panel/Music", "PausePanel/Panel/Sound"}}) {
        SCOPED_TRACE(row.scene);
        // An empty store stands for a fresh installation, where both switches are expected to be
        // on.
        t.engine().prefs().DeleteAll();
        Load(row.scene);
        // The switches of the range sit on the pause panel, which has to be open before they can
        // be clicked.
        if (std::string(row.scene) == "FiringRange") t.PressKey("Escape");
        EXPECT_TRUE(audio.IsMusicOn());
        EXPECT_EQ(TextOf(std::string(row.music) + "/Label"), "MUSIC ON");
        t.Click(row.music);
        EXPECT_FALSE(audio.IsMusicOn());
        // Turning the music off leaves the sound alone.
        EXPECT_TRUE(audio.IsSoundOn());
        EXPECT_EQ(TextOf(std::string(row.music) + "/Label"), "MUSIC OFF");
        t.Click(row.sound);
        EXPECT_FALSE(audio.IsSoundOn());
        EXPECT_EQ(TextOf(std::string(row.sound) + "/Label"), "SOUND OFF");
        t.Step(2);
        // Looks into the preferences file itself, since a value held only in memory would be lost
        // at the next start.
        EXPECT_NE(t.PrefsFile().find("\"music\": 0"), std::string::npos) << t.PrefsFile();
        EXPECT_NE(t.PrefsFile().find("\"sound\": 0"), std::string::npos) << t.PrefsFile();
        // The next scene holds to them, and shows them.
        Load("StartMenu");
        EXPECT_FALSE(audio.IsMusicOn());
        EXPECT_EQ(TextOf("MainPanel/MusicButton/Label"), "MUSIC OFF");
        t.Click("MainPanel/MusicButton");
        t.Click("MainPanel/SoundButton");
        // Both are on again, the state the next row expects to begin with.
        EXPECT_TRUE(audio.IsMusicOn() && audio.IsSoundOn());
    }
}

// Escape means something different depending on what is open: it asks, answers NO, or steps back
// from a panel. Each press may do only one of these, which is why the question is checked to stay
// hidden after each step back.
TEST_F(Panels, EscapeOnTheStartMenuAsksBeforeQuitting) {
    Load("StartMenu");
    t.PressKey("Escape");
    EXPECT_TRUE(Shown("QuitPanel"));
    t.PressKey("Escape");
    EXPECT_FALSE(Shown("QuitPanel")) << "a second Escape is NO";
    t.PressKey("Back");
    EXPECT_TRUE(Shown("QuitPanel")) << "a phone's back key asks too";
    t.Click("QuitPanel/Panel/No");
    EXPECT_FALSE(Shown("QuitPanel"));
    // Neither way of saying NO has asked the engine to quit.
    EXPECT_FALSE(t.engine().quitRequested());

    // On the aim choice, Escape is the way back to the main panel.
    t.Click("MainPanel/PlayButton");
    ASSERT_TRUE(Shown("AimPanel"));
    t.PressKey("Escape");
    EXPECT_FALSE(Shown("AimPanel"));
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_FALSE(Shown("QuitPanel"));

    // The sandbox list answers its own Escape.
    t.Click("MainPanel/SandboxButton");
    ASSERT_TRUE(t.Find("Menu").GetComponent<SandboxPicker>()->IsOpen());
    t.PressKey("Escape");
    // The press closes the list and goes no further; the same press must not bring up the question
    // as well.
    EXPECT_FALSE(t.Find("Menu").GetComponent<SandboxPicker>()->IsOpen());
    EXPECT_FALSE(Shown("QuitPanel"));

    // With all panels closed again, Escape asks as it did at first. YES only sets a request on the
    // engine, which the test can read because the process runs on.
    t.PressKey("Escape");
    t.Click("QuitPanel/Panel/Yes");
    EXPECT_TRUE(t.engine().quitRequested());
}

}  // namespace
}  // namespace ms::match
