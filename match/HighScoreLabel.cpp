/*
 * Reads the preference once, in Start, so a score saved later does not change a label that is
 * already on screen.
 */
#include "match/HighScoreLabel.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Text.h"

namespace ms::match {

void HighScoreLabel::Fields(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("prefix", prefix);
}

void HighScoreLabel::Start() { text->SetText(prefix + std::to_string(engine().prefs().GetInt("highscore"))); }

}  // namespace ms::match
