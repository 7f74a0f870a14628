/*
 * Keeps a result panel in step with the score while its canvas is enabled. Start copies the stored
 * high score, and Update compares with that copy rather than with the store, since saving a record
 * raises the stored value and the comparison would then fail.
 */
#include "match/ResultSummary.h"

#include <algorithm>
#include <string>

#include "match/AutoPlayer.h"
#include "match/ScoreManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace ms::match {

void ResultSummary::Fields(FieldVisitor& v) {
    v.Field("canvas", canvas);
    v.Field("scoreManager", scoreManager);
    v.Field("score", score);
    v.Field("best", best);
    v.Field("newBest", newBest);
    v.Field("bestAtStart", bestAtStart_);
}

void ResultSummary::Start() {
    bestAtStart_ = engine().prefs().GetInt("highscore");
    newBest->SetActive(false);
}

void ResultSummary::Update() {
    // Refreshed while the panel shows: a bullet still in flight when the match ended may yet score.
    if (!canvas->enabled()) return;
    const int now = scoreManager->score;
    score->SetText(std::to_string(now));
    // The score may not be stored yet: with 300 stored and 500 now, this shows 500.
    best->SetText(std::to_string(std::max(engine().prefs().GetInt("highscore"), now)));
    // Strictly greater, so equalling the old best does not count.
    const bool beaten = now > bestAtStart_;
    if (newBest->activeSelf() != beaten) newBest->SetActive(beaten);
}

void ResultSummary::ToMenu() {
    AutoPlayer* bot = engine().Find<AutoPlayer>();
    // In the bot's attract mode, ending that mode takes the place of loading the menu here.
    if (bot && bot->attract()) {
        bot->StopAttract();
        return;
    }
    engine().LoadScene(AutoPlayer::kMenuScene);
}

}  // namespace ms::match
