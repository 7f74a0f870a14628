#pragma once
// Fills a result or end panel while it shows: the match's score, the best score ever stored
// ("highscore"), and `newBest` shown when the match beat the best it started with. Its MENU button leads
// to the start menu; PLAY AGAIN is the panel's Reset.

#include "platform/core/Behaviour.h"

namespace ms {
class Canvas;
class Text;
}  // namespace ms

namespace ms::match {

class ScoreManager;

class ResultSummary : public Behaviour {
public:
    Ref<Canvas> canvas;  ///< the panel this fills
    Ref<ScoreManager> scoreManager;
    Ref<Text> score;
    Ref<Text> best;
    Ref<Entity> newBest;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// Bound to MENU.
    void ToMenu();

    int bestAtStart() const { return bestAtStart_; }

private:
    int bestAtStart_ = 0;
};

}  // namespace ms::match
