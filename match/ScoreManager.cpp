/*
 * Counts the match's points in memory; they reach the preference store when SaveScore is called.
 */
#include "match/ScoreManager.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void ScoreManager::Fields(FieldVisitor& v) {
    v.Field("score", score);
    v.Field("highScore", highScore);
}

void ScoreManager::Start() {
    score = 0;
    highScore = engine().prefs().GetInt("highscore");
}

void ScoreManager::AddScore() { score += 100; }

void ScoreManager::SaveScore() {
    PreferenceStore& prefs = engine().prefs();
    prefs.SetInt("score", score);
    // Compared with the store, not with highScore, which keeps the value last read.
    if (score > prefs.GetInt("highscore")) prefs.SetInt("highscore", score);
}

// Replaces the running score with the last saved one.
void ScoreManager::GetScore() {
    score = engine().prefs().GetInt("score");
    highScore = engine().prefs().GetInt("highscore");
}

}  // namespace ms::match
