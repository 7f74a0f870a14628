/*
 * Refreshes both score texts every frame from ScoreManager's public fields; SaveScore and then
 * GetScore are called first, so the texts show what those calls leave there.
 */
#include "match/DisplayScore.h"

#include <string>

#include "match/ScoreManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Text.h"

namespace ms::match {

void DisplayScore::Fields(FieldVisitor& v) {
    v.Field("scoreManager", scoreManager);
    v.Field("score", score);
    v.Field("highscore", highscore);
}

void DisplayScore::Update() {
    scoreManager->SaveScore();
    scoreManager->GetScore();
    score->SetText(std::to_string(scoreManager->score));
    highscore->SetText(std::to_string(scoreManager->highScore));
}

}  // namespace ms::match
