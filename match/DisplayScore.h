#pragma once
// Shows the running score and the high score on two UI texts. Each frame it saves the score first, so the
// store follows the running score and a new high score is kept the moment it is reached.

#include "platform/core/Behaviour.h"

namespace ms {
class Text;
}

namespace ms::match {

class ScoreManager;

class DisplayScore : public Behaviour {
public:
    Ref<ScoreManager> scoreManager;
    Ref<Text> score;
    Ref<Text> highscore;

    void Fields(FieldVisitor& v) override;
    void Update() override;
};

}  // namespace ms::match
