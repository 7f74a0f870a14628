#include "match/AttractMode.h"

#include "match/AutoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void AttractMode::Fields(FieldVisitor& v) {
    v.Field("idleSeconds", idleSeconds);
    v.Field("idle", idle_);
}

void AttractMode::Update() {
    const Input& input = engine().input();
    // Held keys count too: someone is there.
    const bool used =
        input.anyKey() || AutoPlayer::PlayerActed(input) || input.mouseDelta() != Vec2{} || !input.touches().empty();
    if (used) {
        idle_ = 0.0f;
        return;
    }
    // Real time: the menu's waiting has nothing to do with game time.
    idle_ += engine().time().unscaledDeltaTime();
    if (idle_ < idleSeconds || started_) return;
    started_ = true;
    engine().Get<AutoPlayer>().StartAttract();
}

}  // namespace ms::match
