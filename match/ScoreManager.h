#pragma once
// The running score of a match and the best score ever, kept in the preference store as "score" and
// "highscore" so both outlive the scene and the application.

#include "platform/core/Behaviour.h"

namespace ms::match {

class ScoreManager : public Behaviour {
public:
    int score = 0;
    int highScore = 0;  ///< the high score as last read from the store

    void Fields(FieldVisitor& v) override;
    void Start() override;

    /// +100 for an enemy shot down.
    void AddScore();
    /// Stores the score, and as the high score too when it beats the stored one.
    void SaveScore();
    /// Reads both back from the store.
    void GetScore();
};

}  // namespace ms::match
