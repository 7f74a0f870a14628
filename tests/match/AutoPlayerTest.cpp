/*
 * Lets the bot play and judges it by what the scene shows afterwards: score, life, scene name, log
 * lines and stored preferences. TestEngine loads a scene, Bot() reaches the bot inside the engine,
 * and stepping frames drives both. The first three tests switch the bot on directly; the Attract
 * tests leave that to the idle timer of the start menu. Loading a scene replaces its entities, so
 * objects are looked up by name again afterwards, and a Ref is kept where a test must see that one
 * is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/AttractMode.h"
#include "match/AutoPlayer.h"
#include "match/EnemyMove.h"
#include "match/ExplosionManager.h"
#include "match/Move.h"
#include "match/ScoreManager.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::TestEngine;

AutoPlayer& Bot(TestEngine& t) { return t.engine().Get<AutoPlayer>(); }

// A failed ASSERT here returns from this helper only, so the calling test goes on with whatever
// scene is current, though the failure is still reported.
void Load(TestEngine& t, const std::string& scene) {
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow(scene, &error)) << error;
}

// The marine on the range's floor at x = 6, with a walker dropped in where the row says. The range has no
// waves: a switched-off spawner only keeps the list the walker leaves when it dies.
struct EnemyRow {
    const char* what;
    bool fixedAim;
    Vec3 enemyAt;
    // A yaw of 0 faces right and -180 faces left, so the first row's walker, at x = 13 with
    // facingRight false, comes towards the marine at x = 6.
    bool facingRight;
};

TEST(AutoPlayer, AimsAtAWalkerNearTheMarineShootsItAndStaysUnhurt) {
    const EnemyRow rows[] = {
        {"fixed aim, on the floor to the right, coming", true, {13.0f, -2.9f, 0.0f}, false},
        {"fixed aim, on the floor to the left, coming", true, {-1.0f, -2.9f, 0.0f}, true},
        {"free aim, on the floor to the right, coming", false, {13.0f, -2.9f, 0.0f}, false},
        {"free aim, on the deck above, walking", false, {12.0f, 0.6f, 0.0f}, true},
        {"free aim, falling from the sky", false, {9.0f, 6.0f, 0.0f}, true},
    };
    for (const EnemyRow& row : rows) {
        SCOPED_TRACE(row.what);
        TestEngine t;
        Load(t, "FiringRange");
        t.Build(R"({"name": "Waves", "components": [{"type": "Spawner", "enabled": false}]})");
        t.StepSeconds(1.0f);  // the marine lands
        Joystick& stick = *t.Find("Controls/Joystick").GetComponent<Joystick>();
        stick.snapX = stick.snapY = row.fixedAim;

        Entity& enemy = t.scene().Instantiate(*t.engine().Template("Enemy"), row.enemyAt,
                                              {0.0f, row.facingRight ? 0.0f : -180.0f, 0.0f});
        EnemyMove& walker = *enemy.GetComponent<EnemyMove>();
        walker.spawner = t.Find("Waves").GetComponent<Spawner>();
        walker.explosionManager = t.Find("Sounds").GetComponent<ExplosionManager>();
        walker.scoreManager = t.Find("Match").GetComponent<ScoreManager>();
        walker.shootingScript = t.Find("Marine").GetComponent<ShootingScript>();
        // Turns false once the walker is destroyed, which ends the loop below; enemy and walker
        // must not be used after that.
        Ref<Entity> alive(&enemy);

        Bot(t).SetActive(true);
        for (int frame = 0; frame < 6 * 60 && alive; ++frame) t.Step();

        EXPECT_FALSE(alive) << "the walker is gone";
        // A bullet kill pays 100 and running into the marine pays nothing, so exactly 100 together
        // with three lives left rules out a collision.
        EXPECT_EQ(t.Find("Match").GetComponent<ScoreManager>()->score, 100) << "shot, not run into";
        EXPECT_EQ(t.Find("Marine").GetComponent<Move>()->life, 3);
        for (const std::string& line : t.log().lines) EXPECT_EQ(line.find("Error in"), std::string::npos) << line;
    }
}

TEST(AutoPlayer, ClicksPlayAgainAfterAPanelHasShownForAWhile) {
    struct Row {
        const char* scene;
        const char* panel;
    };
    for (const Row row : {Row{"FiringRange", "ResultPanel"}, Row{"SampleScene", "EndPanel"}}) {
        SCOPED_TRACE(row.panel);
        TestEngine t;
        Load(t, row.scene);
        Bot(t).SetActive(true);
        t.Step(2);
        // Tied to this very panel: the new match in SampleScene has an EndPanel of the same name,
        // so a lookup by name could not tell old from new.
        Ref<Entity> panel(&t.Find(row.panel));
        panel->GetComponent<Canvas>()->SetEnabled(true);

        // The two checks sit half a second either side of kPanelWait: at the wait less 0.5 the
        // panel still stands, at the wait plus 0.5 it is gone.
        t.StepSeconds(AutoPlayer::kPanelWait - 0.5f);
        EXPECT_TRUE(panel) << "a player reads the result first";
        t.StepSeconds(1.0f);
        EXPECT_FALSE(panel) << "PLAY AGAIN loaded a new match";
        EXPECT_EQ(t.scene().name(), "SampleScene");
        EXPECT_FALSE(t.Find("EndPanel").GetComponent<Canvas>()->enabled());
        EXPECT_TRUE(Bot(t).active()) << "and the bot plays it";
    }
}

TEST(AutoPlayer, PlaysAMatchThroughTheControlsWithoutFaults) {
    TestEngine t;
    // Activated before the scene is loaded, so the bot also has to stay active across a load.
    Bot(t).SetActive(true);
    Load(t, "SampleScene");
    t.StepSeconds(40.0f);
    const Move& marine = *t.Find("Marine").GetComponent<Move>();
    EXPECT_GT(t.Find("Match").GetComponent<ScoreManager>()->score, 0) << "enemies were shot";
    EXPECT_FALSE(marine.deadByHit);
    EXPECT_TRUE(t.Find("Marine").GetComponent<Move>()->enabled()) << "the intro handed over";
    for (const std::string& line : t.log().lines) {
        EXPECT_EQ(line.find("Error in"), std::string::npos) << line;
        EXPECT_EQ(line.find("Input script"), std::string::npos) << line;
    }
}

// The start menu as shipped: idle for the attract time, the bot's match; a person's input, the menu.
class Attract : public ::testing::Test {
protected:
    void SetUp() override {
        Load(t, "StartMenu");
        t.Step();
    }
    // Read from the scene's own component, so the waits follow its setting; it needs StartMenu to
    // be the current scene.
    float IdleSeconds() { return t.Find("Attract").GetComponent<AttractMode>()->idleSeconds; }

    TestEngine t;
};

TEST_F(Attract, AfterTheIdleTimeTheBotPlaysAMatchUntilAPersonActs) {
    struct Row {
        const char* input;
    };
    const Row rows[] = {{"0 key down Space\n5 key up Space\n"},
                        {"0 mouse move 600 400\n0 mouse down 0\n2 mouse up 0\n"},
                        {"0 touch down 1 300 300\n3 touch up 1\n"}};
    int moves = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        Load(t, "StartMenu");
        // A mouse moved halfway through starts the wait again.
        t.StepSeconds(IdleSeconds() * 0.5f);
        t.PlayScript("0 mouse move " + std::to_string(10 + ++moves) + " 10\n");
        // With an idle time of 20 s this makes 10 s, a mouse move, then 19 s: 29 s in the menu
        // without a match. The 1.5 s that follow reach 20.5 s since the move and start one.
        t.StepSeconds(IdleSeconds() - 1.0f);
        EXPECT_EQ(t.scene().name(), "StartMenu");
        EXPECT_FALSE(Bot(t).active());
        t.StepSeconds(1.5f);
        ASSERT_EQ(t.scene().name(), "SampleScene");
        EXPECT_TRUE(Bot(t).active());
        EXPECT_TRUE(Bot(t).attract());

        // The bot's own keys, stick and clicks never end the show, and it scores meanwhile.
        t.StepSeconds(25.0f);
        EXPECT_EQ(t.scene().name(), "SampleScene");
        EXPECT_GT(t.Find("Match").GetComponent<ScoreManager>()->score, 0);

        t.PlayScript(row.input);
        t.Step(2);
        EXPECT_EQ(t.scene().name(), "StartMenu");
        EXPECT_FALSE(Bot(t).active());
        EXPECT_FALSE(Bot(t).attract());
        t.Step(10);
        EXPECT_FALSE(t.input().GetKey(Key::J)) << "nothing of the bot's is still held";
        EXPECT_FALSE(t.input().GetKey(Key::D) || t.input().GetKey(Key::A));
    }
}

TEST_F(Attract, TheShowNeverTouchesThePlayersStoreAndSaysDemo) {
    // A player's store: an aim style and a best, and nothing else yet.
    t.engine().prefs().SetInt("aimStyle", 1);
    t.engine().prefs().SetInt("highscore", 150);
    t.Step(2);
    const std::string stored = t.PrefsFile();
    // Makes sure the best has reached the file before the show starts, or the later comparisons
    // would say little.
    ASSERT_NE(stored.find("\"highscore\": 150"), std::string::npos);

    t.StepSeconds(IdleSeconds() + 0.5f);
    ASSERT_TRUE(Bot(t).attract());
    EXPECT_TRUE(t.Find("HUD/Demo").IsActiveInHierarchy()) << "the show says what it is";
    // Waits at most 60 more seconds for a score above 150, as only a new best would give the show
    // a reason to write highscore.
    for (int second = 0; second < 60 && t.Find("Match").GetComponent<ScoreManager>()->score <= 150; ++second)
        t.StepSeconds(1.0f);
    ASSERT_GT(t.Find("Match").GetComponent<ScoreManager>()->score, 150) << "the bot beat the player's best";
    EXPECT_EQ(t.PrefsFile(), stored) << "nothing of the show was written";

    t.PlayScript("0 key down Space\n2 key up Space\n");
    t.Step(4);
    ASSERT_EQ(t.scene().name(), "StartMenu");
    EXPECT_EQ(t.engine().prefs().GetInt("highscore"), 150);
    // The end of a match stores its score under this key, and the show must leave no such key
    // behind.
    EXPECT_FALSE(t.engine().prefs().HasKey("score"));
    EXPECT_EQ(t.Find("MainPanel/HighScore").GetComponent<Text>()->text, "HIGH SCORE 150");
    EXPECT_EQ(t.PrefsFile(), stored);

    // A match a person plays says nothing of the kind.
    Load(t, "SampleScene");
    t.Step(2);
    EXPECT_FALSE(t.Find("HUD/Demo").IsActiveInHierarchy());
}

}  // namespace
}  // namespace ms::match
