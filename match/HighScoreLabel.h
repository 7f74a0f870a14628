#pragma once
// Writes the stored high score ("highscore") into a text before its first frame: `prefix` then the
// number, e.g. "HIGH SCORE 1200".

#include <string>

#include "platform/core/Behaviour.h"

namespace ms {
class Text;
}

namespace ms::match {

class HighScoreLabel : public Behaviour {
public:
    Ref<Text> text;
    std::string prefix = "HIGH SCORE ";

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace ms::match
