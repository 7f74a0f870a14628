#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match/AimStyleScript.h"
#include "match/ChangeAim.h"
#include "match/GameMusicPlayer.h"
#include "match/SandboxPicker.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::TestEngine;

// The aim-style parts of a menu and of the match: a label with its toggle, and the joystick whose
// snapping follows the stored style.
constexpr const char* kAimParts = R"([
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Stick", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Joystick"}]}
  ]},
  {"name": "Menu", "components": [
    {"type": "AimStyleScript"},
    {"type": "ChangeAim", "text": "Canvas/Label#Text"},
    {"type": "JoyStickLoadStyle", "aimStyleScript": "Menu#AimStyleScript", "joystick": "Canvas/Stick#Joystick"}
  ]}
])";

struct AimRow {
    std::optional<int> stored;  ///< nothing: a fresh installation
    const char* label;
    bool snaps;
    int afterOneClick;
    const char* labelAfterOneClick;
};

TEST(AimStyle, StoredStyleSetsTheLabelAndTheSnappingAndTwoClicksReturn) {
    const AimRow rows[] = {
        {std::nullopt, "FIXED AIM", true, 1, "FREE AIM"},
        {1, "FREE AIM", false, 2, "FIXED AIM"},
        {2, "FIXED AIM", true, 1, "FREE AIM"},
        {0, "FIXED AIM", true, 1, "FREE AIM"},
        {7, "FIXED AIM", true, 1, "FREE AIM"},
    };
    for (const AimRow& row : rows) {
        SCOPED_TRACE(row.stored ? std::to_string(*row.stored) : "fresh store");
        TestEngine t;
        if (row.stored) t.engine().prefs().SetInt("aimStyle", *row.stored);
        t.BuildAll(kAimParts);
        // Up and right together: a diagonal push of length 1.
        t.PlayScript("0 key down Right\n0 key down Up\n");
        t.Step(2);
        Text& label = *t.Find("Canvas/Label").GetComponent<Text>();
        Joystick& stick = *t.Find("Canvas/Stick").GetComponent<Joystick>();
        auto& aim = *t.Find("Menu").GetComponent<AimStyleScript>();
        auto& toggle = *t.Find("Menu").GetComponent<ChangeAim>();

        EXPECT_EQ(aim.GetAimStyle(), row.stored.value_or(0));
        EXPECT_EQ(label.text, row.label);
        EXPECT_EQ(stick.snapX, row.snaps);
        EXPECT_EQ(stick.snapY, row.snaps);
        EXPECT_NEAR(stick.Direction().x, row.snaps ? 1.0f : 0.7071f, 1e-3f) << "the joystick reads the style";

        toggle.Click();
        EXPECT_EQ(t.engine().prefs().GetInt("aimStyle"), row.afterOneClick);
        EXPECT_EQ(label.text, row.labelAfterOneClick);
        toggle.Click();
        const bool startedFree = row.stored == 1;
        EXPECT_EQ(t.engine().prefs().GetInt("aimStyle"), startedFree ? 1 : 2);
        EXPECT_EQ(label.text, row.label);
        // The joystick took the style once, at the load; clicks change it from the next load on.
        EXPECT_EQ(stick.snapX, row.snaps);
    }
}

// The start menu as shipped, with a stand-in for the match so that its loading can be seen.
class StartMenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine().prefs().SetInt("highscore", 1200);
        t.engine().RegisterScene("SampleScene", [](Scene& s) { s.CreateEntity("Match"); });
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("StartMenu", &error)) << error;
        t.Step(2);
    }
    bool Shown(const std::string& canvas) { return t.Find(canvas).GetComponent<Canvas>()->enabled(); }
    /// Steps while the loading screen shows (at most 10 s of frames); false when it never made way.
    bool StepPastLoading() {
        for (int frame = 0; frame < 600 && t.scene().name() == "Loading"; ++frame) t.Step();
        return t.scene().name() != "Loading";
    }
    int LoadingScreens() {
        int count = 0;
        for (const std::string& line : t.log().lines) count += line.starts_with("Scene Loading loaded") ? 1 : 0;
        return count;
    }
    std::string TextOf(const std::string& path) { return t.Find(path).GetComponent<Text>()->text; }

    TestEngine t;
};

TEST_F(StartMenuScene, ShowsTitleHighScoreAndStyleTogglesItAndPlayShowsTheAimButtons) {
    EXPECT_EQ(TextOf("TitleCanvas/Title"), "MOTHERSHIP");
    EXPECT_EQ(TextOf("MainPanel/HighScore"), "HIGH SCORE 1200");
    EXPECT_EQ(TextOf("MainPanel/AimToggle/Label"), "FIXED AIM");
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_FALSE(Shown("AimPanel"));
    EXPECT_TRUE(GameMusicPlayer::Instance());
    ASSERT_EQ(t.log().lines.size(), 3u)
        << "only the load and the ad request are logged: no bad field, asset or reference";
    EXPECT_TRUE(t.log().lines[0].starts_with("Scene StartMenu loaded: "));
    EXPECT_TRUE(t.log().lines[1].starts_with("Ads: load interstitial"));
    EXPECT_TRUE(t.log().lines[2].starts_with("Ads: show interstitial"));

    t.Click("AimPanel/FreeAim");
    EXPECT_EQ(t.scene().name(), "StartMenu") << "the aim buttons are hidden before PLAY";
    t.Click("MainPanel/AimToggle");
    EXPECT_EQ(TextOf("MainPanel/AimToggle/Label"), "FREE AIM");
    EXPECT_EQ(t.engine().prefs().GetInt("aimStyle"), 1);
    t.Click("MainPanel/AimToggle");
    EXPECT_EQ(TextOf("MainPanel/AimToggle/Label"), "FIXED AIM");
    EXPECT_EQ(t.engine().prefs().GetInt("aimStyle"), 2);

    t.Click("MainPanel/PlayButton");
    EXPECT_FALSE(Shown("MainPanel"));
    EXPECT_TRUE(Shown("AimPanel"));
}

TEST_F(StartMenuScene, EachAimButtonStoresItsStyleAndLoadsTheMatchWithTheMusicPlayingOn) {
    struct Row {
        const char* button;
        int style;
    };
    t.Click("MainPanel/PlayButton");
    const GameMusicPlayer* music = GameMusicPlayer::Instance().Get();
    for (const Row& row : {Row{"AimPanel/FixedAim", 2}, Row{"AimPanel/FreeAim", 1}}) {
        SCOPED_TRACE(row.button);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("StartMenu", &error)) << error;
        t.Step();
        t.Click("MainPanel/PlayButton");
        t.Click(row.button);
        EXPECT_EQ(t.scene().name(), "SampleScene");
        EXPECT_EQ(t.engine().prefs().GetInt("aimStyle"), row.style);
        EXPECT_EQ(GameMusicPlayer::Instance().Get(), music) << "the first menu's music player lives on";
        EXPECT_NE(t.scene().Find("Music"), nullptr);
    }
}

// The sandbox picker lists the demo scenes of this build; every way into a scene has a way back to it.
TEST_F(StartMenuScene, SandboxPickerOpensItsScenesByPointerAndKeysAndEachComesBackToIt) {
    auto& picker = *t.Find("Menu").GetComponent<SandboxPicker>();
    EXPECT_FALSE(Shown("SandboxPanel"));
    t.Click("MainPanel/SandboxButton");
    ASSERT_TRUE(picker.IsOpen());
    EXPECT_FALSE(Shown("MainPanel"));
    const std::vector<std::string> scenes = picker.scenes();  // the picker goes with its scene
    ASSERT_GE(scenes.size(), 4u);
    for (const std::string& scene : scenes) EXPECT_TRUE(t.engine().SceneExists(scene)) << scene;
    EXPECT_EQ(scenes.front(), "Gallery");

    // Keys: Down twice chooses the third row, Enter opens it; Escape comes back with the list open.
    t.PlayScript("0 key down Down\n1 key up Down\n2 key down Down\n3 key up Down\n4 key down Enter\n5 key up Enter\n");
    t.Step(8);
    EXPECT_EQ(t.scene().name(), "Loading") << "a scene opens behind the loading screen";
    ASSERT_TRUE(StepPastLoading());
    EXPECT_EQ(t.scene().name(), scenes[2]);
    ASSERT_NE(t.scene().Find("SandboxReturn/Canvas/Back"), nullptr);
    t.Click("SandboxReturn/Canvas/Back");
    t.Step(2);
    ASSERT_EQ(t.scene().name(), "StartMenu");
    auto& again = *t.Find("Menu").GetComponent<SandboxPicker>();
    EXPECT_TRUE(again.IsOpen()) << "back from a demo lands on the list, not the main panel";
    EXPECT_EQ(t.scene().Find("SandboxReturn"), nullptr) << "the way back goes once it is used";

    // Pointer: every listed scene opens and Escape (or BACK, in a scene with a pause menu) returns.
    EXPECT_EQ(again.scenes(), scenes);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        const int loadingScreens = LoadingScreens();
        t.Click("SandboxPanel/List/" + scene);
        ASSERT_EQ(t.scene().name(), "Loading");
        ASSERT_TRUE(StepPastLoading());
        ASSERT_EQ(t.scene().name(), scene);
        EXPECT_EQ(LoadingScreens(), loadingScreens + 1);
        t.PlayScript("0 key down Escape\n1 key up Escape\n");
        t.Step(3);
        if (t.scene().name() != "StartMenu") t.Click("SandboxReturn/Canvas/Back");
        t.Step(2);
        ASSERT_EQ(t.scene().name(), "StartMenu");
        ASSERT_TRUE(t.Find("Menu").GetComponent<SandboxPicker>()->IsOpen());
    }

    t.Click("SandboxPanel/Close");
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_FALSE(Shown("SandboxPanel"));
}

// However many scenes a build lists, each row stays on screen, clear of the others, and its description fits.
TEST_F(StartMenuScene, EverySandboxRowIsOnScreenApartFromTheOthersWithItsDescriptionInside) {
    t.Click("MainPanel/SandboxButton");
    const auto& picker = *t.Find("Menu").GetComponent<SandboxPicker>();
    const float width = static_cast<float>(t.engine().config().width);
    const float height = static_cast<float>(t.engine().config().height);
    std::vector<Rect> rows;
    for (const std::string& scene : picker.scenes()) {
        SCOPED_TRACE(scene);
        const Rect r = t.Find("SandboxPanel/List/" + scene).GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.xMax(), width);
        EXPECT_LE(r.yMax(), height);
        for (const Rect& other : rows)
            EXPECT_FALSE(r.x < other.xMax() && other.x < r.xMax() && r.y < other.yMax() && other.y < r.yMax());
        rows.push_back(r);
        auto& description = *t.Find("SandboxPanel/List/" + scene + "/Description").GetComponent<Text>();
        EXPECT_LE(description.preferredHeight(), description.GetComponent<RectTransform>()->size().y);
    }
}

// Going back from the loading screen is going back: the load that was under way does not come after.
TEST_F(StartMenuScene, EscapeOnTheLoadingScreenLeadsBackToTheListAndTheLoadStops) {
    t.Click("MainPanel/SandboxButton");
    const std::string target = t.Find("Menu").GetComponent<SandboxPicker>()->scenes().back();
    t.Click("SandboxPanel/List/" + target);
    ASSERT_EQ(t.scene().name(), "Loading");
    t.PlayScript("0 key down Escape\n1 key up Escape\n");
    t.Step(3);
    EXPECT_EQ(t.scene().name(), "StartMenu");
    t.Step(120);
    EXPECT_EQ(t.scene().name(), "StartMenu");
    EXPECT_TRUE(t.Find("Menu").GetComponent<SandboxPicker>()->IsOpen());
    EXPECT_FALSE(t.log().Contains("Scene " + target + " loaded"));
}

// Escape in a text field gives the field's keyboard up; only the next one leads back.
TEST_F(StartMenuScene, EscapeInATextFieldOfASandboxSceneStaysInTheScene) {
    t.Click("MainPanel/SandboxButton");
    t.Click("SandboxPanel/List/Web");
    ASSERT_TRUE(StepPastLoading());
    ASSERT_EQ(t.scene().name(), "Web");
    t.Click("UI/TextUrl");
    t.PlayScript("0 key down Escape\n1 key up Escape\n");
    t.Step(3);
    EXPECT_EQ(t.scene().name(), "Web");
    t.PlayScript("0 key down Escape\n1 key up Escape\n");
    t.Step(3);
    EXPECT_EQ(t.scene().name(), "StartMenu");
}

}  // namespace
}  // namespace ms::match
