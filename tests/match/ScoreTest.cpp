/*
 * Checks how a score travels between a ScoreManager's fields and the stored preferences. Points
 * are added to the field, SaveScore writes them out, and a new manager or GetScore reads them
 * back. The preferences belong to the engine, so they outlive each manager within a test.
 */
#include <gtest/gtest.h>

#include "match/ScoreManager.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::TestEngine;

struct Match {
    int finalScore;
    int storedScore;
    int storedHigh;
};

TEST(ScoreManager, SavesTheScoreAndOnlyAStrictlyHigherHighScore) {
    TestEngine t;
    // Each row is one match ending with `finalScore`, played after the rows above it.
    const Match matches[] = {{300, 300, 300}, {200, 200, 300}, {300, 300, 300}, {400, 400, 400}};
    // The rows depend on their order: 200 after 300 stores the score 200 but keeps the high score
    // 300, and only 400 raises it.
    for (const Match& m : matches) {
        auto& sm = t.scene().CreateEntity("Score").AddComponent<ScoreManager>();
        t.Step();
        EXPECT_EQ(sm.score, 0);
        // One AddScore is worth 100 points, so a final score of 300 takes three calls.
        for (int k = 0; k < m.finalScore / 100; ++k) sm.AddScore();
        sm.SaveScore();
        t.Step();
        EXPECT_EQ(t.engine().prefs().GetInt("score"), m.storedScore);
        EXPECT_EQ(t.engine().prefs().GetInt("highscore"), m.storedHigh);
        sm.entity().Destroy();
        t.Step();
    }
    EXPECT_NE(t.PrefsFile().find("\"highscore\": 400"), std::string::npos) << t.PrefsFile();
}

TEST(ScoreManager, StartsAtZeroWithTheStoredHighScoreAndSaveLeavesHighScoreField) {
    TestEngine t;
    t.engine().prefs().SetInt("highscore", 900);
    t.engine().prefs().SetInt("score", 500);
    auto& sm = t.scene().CreateEntity("Score").AddComponent<ScoreManager>();
    t.Step();
    EXPECT_EQ(sm.score, 0);
    EXPECT_EQ(sm.highScore, 900);
    // Ten calls make 1000, just enough to beat the stored 900.
    for (int k = 0; k < 10; ++k) sm.AddScore();
    sm.SaveScore();
    EXPECT_EQ(sm.highScore, 900) << "SaveScore does not touch the field";
    EXPECT_EQ(t.engine().prefs().GetInt("highscore"), 1000);
    // GetScore reads the stored values back into the fields, which is what finally lifts highScore
    // from 900 to 1000.
    sm.GetScore();
    EXPECT_EQ(sm.highScore, 1000);
    EXPECT_EQ(sm.score, 1000);
}

}  // namespace
}  // namespace ms::match
