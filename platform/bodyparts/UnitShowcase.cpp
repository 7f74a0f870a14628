/*
 * Builds one kit unit on creation, starts the chosen animation on it, and plays a one-shot again
 * after a pause. The unit's completion callback only sets a countdown; Update runs it down and
 * calls Play. Enabling, disabling and destroying are passed on to the unit.
 */
#include "platform/bodyparts/UnitShowcase.h"

#include "platform/bodyparts/BasicUnit.h"
#include "platform/core/Engine.h"

namespace ms {

void UnitShowcase::Fields(FieldVisitor& v) {
    v.Field("animationType", animationType);
    v.Field("direction", direction);
    v.Field("animation", animation);
    v.Field("replayDelay", replayDelay);
    v.Field("frameRateFactor", frameRateFactor);
}

void UnitShowcase::OnCreate() { object_ = CreateBasicUnit(transform(), nullptr, this); }

void UnitShowcase::Start() { Play(); }

void UnitShowcase::Play() {
    if (!object_) throw MissingReference("UnitShowcase on " + entity().Path() + " has no kit unit");
    UnitAnimation& unit = object_->Require<UnitAnimation>();
    PlayCallbacks callbacks;
    callbacks.onComplete = [this] {
        // A looping animation reports completion after every loop too, so only a one-shot may
        // start the countdown.
        if (const SingleAnimation* a = object_->Require<UnitAnimation>().GetActiveAnim(); a && !a->loop)
            wait_ = replayDelay;
    };
    if (animationType.empty()) {
        unit.PlayAnimForced(unit.GetAnim(animation), frameRateFactor, std::move(callbacks));
        return;
    }
    std::optional<Direction8> d = DirectionFromName(direction);
    if (!d) throw MissingReference("UnitShowcase: no direction \"" + direction + "\"");
    unit.PlayAnimTypeForced(unit.GetAnimType(animationType), *d, frameRateFactor, std::move(callbacks));
}

void UnitShowcase::Update() {
    if (wait_ < 0.0f) return;
    // With a delay of 0.5 and steps of 0.2 s, wait_ goes 0.3, 0.1, -0.1: the third Update replays,
    // and the negative value stops the countdown.
    wait_ -= engine().time().deltaTime();
    if (wait_ < 0.0f) Play();
}

void UnitShowcase::OnEnable() {
    if (object_) object_->SetEnabled(true);
}

void UnitShowcase::OnDisable() {
    if (object_) object_->SetEnabled(false);
}

void UnitShowcase::OnDestroy() {
    if (object_) object_->Destroy();
}

}  // namespace ms
