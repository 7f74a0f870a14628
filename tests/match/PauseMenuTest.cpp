/*
 * Drives a running match through key presses, scripted input and panel clicks, then reads back the
 * time scale, the panel, the controls and where everyone stands. The fixture loads the scene and
 * plays it until enemies are present, so a test starts with something that can be seen to move or
 * stand still. Positions are captured just after pausing and compared after more steps, once while
 * paused and once after resuming. Pausing is expected to set the time scale to 0, and resuming or
 * changing scene to bring it back to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/AutoPlayer.h"
#include "match/Move.h"
#include "match/PauseMenu.h"
#include "match/ShootingScript.h"
#include "platform/ui/Canvas.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::TestEngine;

// The match as shipped, played on past the intro until the first enemies walk.
class Paused : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene", &error)) << error;
        // The loop stops at the second enemy or after 1200 steps, so a match that spawns none
        // fails the asserts below instead of hanging.
        for (int frame = 0; frame < 20 * 60 && Enemies().size() < 2; ++frame) t.Step();
        ASSERT_TRUE(marine().enabled()) << "the intro is over";
        ASSERT_GE(Enemies().size(), 2u);
        t.StepSeconds(0.5f);
    }
    std::vector<Entity*> Enemies() {
        std::vector<Entity*> out;
        for (Entity* e : t.scene().AllEntities())
            if (e->CompareTag("Enemy")) out.push_back(e);
        return out;
    }
    // The marine comes first, then the enemies in scene order. Comparing two of these lists also
    // notices an enemy that appeared or vanished, because the lengths differ.
    std::vector<Vec3> Positions() {
        std::vector<Vec3> out{t.Find("Marine").transform().position()};
        for (Entity* e : Enemies()) out.push_back(e->transform().position());
        return out;
    }
    Move& marine() { return *t.Find("Marine").GetComponent<Move>(); }
    bool PanelShown() { return t.Find("PausePanel").GetComponent<Canvas>()->enabled(); }
    bool ControlsShown() { return t.Find("Controls").activeSelf(); }
    float TimeScale() { return t.engine().time().timeScale; }

    TestEngine t;
};

TEST_F(Paused, EscapeOrBackStopsTheMatchUnderThePanelAndAgainGoesOn) {
    for (const char* key : {"Escape", "Back"}) {
        SCOPED_TRACE(key);
        // Walking right with the shoot button held: pausing lets go of both.
        t.PlayScript("0 key down D\n0 key down J\n");
        t.Step(3);
        // Without the button known to be down here, the later check that pausing released it would
        // prove nothing.
        ASSERT_TRUE(marine().shoot->megaGunDown);
        t.PressKey(key);
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_TRUE(PanelShown());
        EXPECT_FALSE(ControlsShown());
        EXPECT_FALSE(marine().shoot->megaGunDown) << "the hidden shoot button was let go";
        EXPECT_TRUE(t.Find("PausePanel").GetComponent<PauseMenu>()->paused());

        const std::vector<Vec3> before = Positions();
        const bool facing = marine().IsFacingRight();
        t.PlayScript("0 key up D\n0 key down A\n");  // the marine must not even turn round
        t.StepSeconds(2.0f);
        EXPECT_EQ(Positions(), before) << "nothing moves while paused";
        EXPECT_EQ(marine().IsFacingRight(), facing);

        // Both keys are let go before resuming, so the second pass of the loop, with the other
        // pause key, does not inherit held input.
        t.PlayScript("0 key up A\n0 key up J\n");
        t.Step();
        t.PressKey(key);
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_FALSE(PanelShown());
        EXPECT_TRUE(ControlsShown());
        EXPECT_TRUE(marine().enabled());
        t.StepSeconds(0.5f);
        EXPECT_NE(Positions(), before) << "the match goes on";
    }
}

TEST_F(Paused, ThePanelsButtonsResumeRestartOrGoToTheMenuWithTimeRunning) {
    struct Row {
        const char* button;
        const char* scene;
        bool sameMatch;
    };
    for (const Row& row :
         {Row{"Resume", "SampleScene", true}, Row{"Restart", "SampleScene", false}, Row{"Menu", "StartMenu", false}}) {
        SCOPED_TRACE(row.button);
        std::string error;
        // The Menu row ends in another scene and Restart replaces the match, so each row loads its
        // own fresh one.
        ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene", &error)) << error;
        t.StepSeconds(1.0f);
        // Restart ends in a scene of the same name as Resume, so the name cannot tell them apart.
        // The reference can: it still holds after Resume and is empty once the old match entity is
        // gone.
        Ref<Entity> match(&t.Find("Match"));
        t.PressKey("Escape");
        ASSERT_EQ(TimeScale(), 0.0f);
        t.Click(std::string("PausePanel/Panel/") + row.button);
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_EQ(t.scene().name(), row.scene);
        EXPECT_EQ(static_cast<bool>(match), row.sameMatch);
        if (row.sameMatch) {
            EXPECT_FALSE(PanelShown());
        }
    }
}

TEST_F(Paused, ASceneLoadedWhilePausedRunsAtFullSpeed) {
    t.PressKey("Escape");
    ASSERT_EQ(TimeScale(), 0.0f);
    // Unlike LoadSceneNow in SetUp, this load is followed by a step before its effect is checked.
    t.engine().LoadScene("StartMenu");
    t.Step();
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(Paused, TheBotLetsGoAndWaitsWhilePaused) {
    AutoPlayer& bot = t.engine().Get<AutoPlayer>();
    bot.SetActive(true);
    // The bot plays for three seconds first, so that it has had time to press keys or move the
    // stick before the pause.
    t.StepSeconds(3.0f);
    t.PressKey("Escape");
    const std::vector<Vec3> before = Positions();
    t.StepSeconds(4.0f);
    for (Key key : {Key::D, Key::A, Key::J, Key::Space}) EXPECT_FALSE(t.input().GetKey(key)) << KeyName(key);
    EXPECT_EQ(t.input().gamepadStick(), Vec2{});
    EXPECT_EQ(Positions(), before);
    EXPECT_TRUE(PanelShown()) << "the bot does not click the pause panel away";
    t.PressKey("Escape");
    t.StepSeconds(2.0f);
    EXPECT_NE(Positions(), before);
}

}  // namespace
}  // namespace ms::match
