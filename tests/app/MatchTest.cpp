// The match end to end: the executable headless with input scripts, checked through the dump, the log and
// the preference store. With the default seed and frame time the intro releases the match within 5 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "tests/app/Runner.h"

namespace ms::test {
namespace {

// The result refers into run.dump, or to a shared null value when the entity, component or field
// is absent, so run must outlive it. A null equals none of the expected values, so comparisons
// fail cleanly, but calling get<float>() or get<int>() on it throws.
const nlohmann::json& Field(const GameRun& run, const std::string& path, const std::string& type,
                            const std::string& field) {
    static const nlohmann::json none;
    const nlohmann::json* fields = run.Component(path, type);
    return fields && fields->contains(field) ? (*fields)[field] : none;
}

// Only the first Canvas on the entity decides. It must be enabled and its entity active through
// all its parents, as an enabled canvas under an inactive parent is not seen.
bool CanvasShown(const GameRun& run, const std::string& path) {
    const nlohmann::json* e = run.Entity(path);
    if (!e) return false;
    for (const auto& c : (*e)["components"])
        if (c["type"] == "Canvas") return c["enabled"].get<bool>() && (*e)["activeInHierarchy"].get<bool>();
    return false;
}

int CountNamed(const GameRun& run, const std::string& name) {
    int n = 0;
    // The comparison adds 1 or 0, so entities sharing a name are each counted.
    for (const auto& e : run.dump["entities"]) n += e["name"] == name;
    return n;
}

TEST(Match, WalkingRightJumpingAndShootingAfterTheIntro) {
    // Each script line starts with the frame it acts on. D goes down at 360, after the intro has
    // released the match, and is never let go, so the marine is still walking when the dump is
    // taken. Three presses of J and one click make four shot inputs, while the check below asks
    // for at least three bullets.
    const std::string script =
        "360 key down D\n"
        "380 key down Space\n"
        "383 key up Space\n"
        "400 key down J\n402 key up J\n430 key down J\n432 key up J\n460 key down J\n462 key up J\n"
        "470 click Controls/ShootButton\n";
    GameRun run = RunGame({"--headless", "--scene", "SampleScene", "--frames", "480"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_GT((*run.Entity("Marine"))["position"][0].get<float>(), -17.0f) << "walked right off the dock";
    // Move's isFacingRight is false while the marine faces right, the reverse of its name;
    // ShootingScript's isRight is true for the same direction.
    EXPECT_EQ(Field(run, "Marine", "Move", "isFacingRight"), false) << "faces right";
    EXPECT_EQ(Field(run, "Marine/ArmRight", "PlayerAimWeapon", "isOn"), true);
    EXPECT_EQ(Field(run, "Marine/ArmLeft", "PlayerAimWeapon", "isOn"), false);
    EXPECT_EQ(Field(run, "Marine", "ShootingScript", "isRight"), true);
    EXPECT_GE(CountNamed(run, "Bullet"), 3);
    EXPECT_GT(run.LogCount("Pozdrav"), 100) << "the active arm writes its line on every update";
    EXPECT_EQ(run.LogCount("Error in"), 0);
    EXPECT_EQ(run.dump["scene"], "SampleScene");
}

TEST(Match, WalkingOffTheLevelEndsWithTheResultPanelAndTheScoreStored) {
    // Left from the dock: over the left ship's hull and off the end of the world.
    const std::string script =
        "360 key down A\n"
        "370 key down Space\n374 key up Space\n"
        "420 key down Space\n424 key up Space\n";
    GameRun run = RunGame({"--headless", "--scene", "SampleScene", "--frames", "720"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(Field(run, "Marine", "Move", "deadByHit"), true);
    EXPECT_GE(Field(run, "Marine", "Move", "time").get<float>(), 2.0f);
    EXPECT_TRUE(CanvasShown(run, "ResultPanel"));
    EXPECT_EQ(Field(run, "Level/ShipLeft", "MotherShip", "locked"), true);
    // Null means the path is gone from the dump; an entity merely switched off would still be
    // listed with active false.
    EXPECT_EQ(run.Entity("Controls/Joystick"), nullptr) << "the controls are removed at death";
    // The preferences are searched as raw text, so the match depends on the single space after the
    // colon as the store writes it.
    EXPECT_NE(run.Prefs().find("\"score\": 0"), std::string::npos) << run.Prefs();
    EXPECT_EQ(run.LogCount("Error in"), 0);
}

TEST(Match, LeftWithoutInputTheMatchEndsByAMotherShip) {
    // Two minutes of game time at 20 frames a second (physics still steps every 0.02 s). Walkers come down
    // the docks to the ships, so the marine first gets out of their way: from the dock onto the left
    // ship's hull, where it stays.
    const std::string script =
        "105 key down A\n"
        "108 key down Space\n110 key up Space\n"
        "119 key up A\n";
    // 2400 frames of 0.05 s make 120 s. Script frames count these longer steps too, so frame 105
    // falls at 5.25 s, just after the intro. The stored highscore of 700 lets the checks below
    // tell a kept best from one overwritten by the score of 0.
    GameRun run = RunGame({"--headless", "--scene", "SampleScene", "--frames", "2400", "--dt", "0.05"}, script,
                          "{\"highscore\": 700}");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(Field(run, "Match", "GameEnder", "locked"), true);
    EXPECT_EQ(Field(run, "Match", "GameEnder", "cameraReady"), true);
    const int left = Field(run, "Level/ShipLeft", "MotherShip", "life").get<int>();
    const int right = Field(run, "Level/ShipRight", "MotherShip", "life").get<int>();
    // Which ship falls is left open; one of them at zero life or below is enough.
    EXPECT_TRUE(left <= 0 || right <= 0) << left << " " << right;
    EXPECT_TRUE(CanvasShown(run, "EndPanel"));
    EXPECT_EQ(Field(run, "EndPanel/Panel/Score", "Text", "text"), "0");
    EXPECT_EQ(Field(run, "EndPanel/Panel/Best", "Text", "text"), "700") << "the best stays the player's";
    EXPECT_EQ((*run.Entity("EndPanel/Panel/NewBest"))["active"], false);
    EXPECT_EQ(Field(run, "Match", "Spawner", "end"), true);
    EXPECT_EQ(Field(run, "Marine", "Move", "deadByHit"), false);
    EXPECT_NE(run.Prefs().find("\"score\": 0"), std::string::npos) << run.Prefs();
    EXPECT_NE(run.Prefs().find("\"highscore\": 700"), std::string::npos) << run.Prefs();
    EXPECT_GT(run.LogCount("Skrećem"), 0);
    EXPECT_EQ(run.LogCount("Error in"), 0);
}

TEST(Match, FromTheMenuThroughAMatchAndAResetWithTheStoredStyle) {
    // Menu: PLAY, then FIXED AIM. The match: intro, release, a walk off the level, the result panel, and
    // PLAY AGAIN, which starts a new match with score 0 and the joystick snapped.
    const std::string script =
        "10 click MainPanel/PlayButton\n"
        "20 click AimPanel/FixedAim\n"
        "400 key down A\n410 key down Space\n414 key up Space\n460 key down Space\n464 key up Space\n"
        "700 key up A\n"
        "760 click ResultPanel/Panel/Restart\n";
    // No --scene is given, so the run begins at the menu. The match inputs come 40 frames later
    // than in the test that walks off the level (400 for 360, 460 for 420) to leave room for the
    // two menu clicks. That test sees the result panel by frame 720, so Restart is clicked at 760.
    GameRun run = RunGame({"--headless", "--frames", "900"}, script, "{\"highscore\": 1200}");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.dump["scene"], "SampleScene");
    // The scene name is the same before and after a restart, so the living marine and the three ad
    // lines further down are what show that a new match began.
    EXPECT_EQ(Field(run, "Match", "ScoreManager", "score"), 0);
    EXPECT_EQ(Field(run, "Marine", "Move", "deadByHit"), false) << "a fresh marine";
    // FIXED AIM is stored as aimStyle 2, and the joystick of the restarted match must still pick
    // it up as snapping on both axes.
    EXPECT_EQ(Field(run, "Controls/Joystick", "Joystick", "snapX"), true);
    EXPECT_EQ(Field(run, "Controls/Joystick", "Joystick", "snapY"), true);
    const std::string prefs = run.Prefs();
    EXPECT_NE(prefs.find("\"aimStyle\": 2"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"score\": 0"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"highscore\": 1200"), std::string::npos) << prefs;
    EXPECT_EQ(run.LogCount("Ads: load interstitial"), 3) << "the menu, the first match and the new one";
    EXPECT_EQ(run.LogCount("Error in"), 0);
}

TEST(Match, InTwentyThousandFramesTheBotReachesEveryDeckAndWalkersSpreadOverTheLevel) {
    GameRun run = RunGame({"--headless", "--autoplay", "--scene", "SampleScene", "--frames", "20000"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The level's decks, as the dump names them.
    std::set<std::string> decks;
    // Only entities tagged Ground whose path begins with "Level/" count. The set holds names, so
    // decks sharing a name count once.
    for (const auto& e : run.dump["entities"])
        if (e["tag"] == "Ground" && e["path"].get<std::string>().rfind("Level/", 0) == 0)
            decks.insert(e["name"].get<std::string>());
    ASSERT_GE(decks.size(), 8u);
    std::set<std::string> reached, walkedOn;
    int walkers = 0, upstairs = 0;
    // Every log line must begin with one of these, so a new kind of log message fails this test
    // until its prefix is added.
    const char* expected[] = {"Scene ", "Ads: ", "Pozdrav", "Pozzzz", "Skrećem ", "Bot: "};
    for (const std::string& line : run.logLines) {
        EXPECT_TRUE(std::any_of(std::begin(expected), std::end(expected), [&](const char* prefix) {
            return line.rfind(prefix, 0) == 0;
        })) << line;
        // 13 is the length of "Bot: reached ", which leaves the bare deck name. It must be spelled
        // as in the dump to match the decks set.
        if (line.rfind("Bot: reached ", 0) == 0) reached.insert(line.substr(13));
        if (line.rfind("Bot: walkers", 0) != 0) continue;
        // "Bot: walkers Floor 2 TopLeft 1 (in the air 1)"
        std::istringstream words(line.substr(12, line.find('(') - 12));
        std::string deck;
        int n;
        // Reads pairs of name and count, so a deck name must not contain a space. The line above
        // gives Floor 2 and TopLeft 1: walkers grows by 3 and upstairs by 1. A walker still there
        // at the next report is counted again, so these are sightings, not individuals.
        while (words >> deck >> n) {
            walkedOn.insert(deck);
            walkers += n;
            if (deck.find("Step") != std::string::npos || deck.find("Top") != std::string::npos || deck == "Crown")
                upstairs += n;
        }
    }
    for (const std::string& deck : decks) EXPECT_TRUE(reached.count(deck)) << "the bot never stood on " << deck;
    EXPECT_GE(walkedOn.size(), 6u) << "walkers were seen on only " << walkedOn.size() << " decks";
    ASSERT_GT(walkers, 20);
    // Whole-number form of "under 60 percent": of 100 sightings, 59 upstairs pass (590 < 600) and
    // 60 fail. The check before it keeps the share from resting on a handful.
    EXPECT_LT(upstairs * 10, walkers * 6)
        << upstairs << " of " << walkers << " walkers counted were on the upper decks";
}

}  // namespace
}  // namespace ms::test
