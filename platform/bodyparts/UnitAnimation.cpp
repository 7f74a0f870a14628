/*
 * Sends plays to the skeleton's main play and remembers the type and direction they came from. The
 * vector overloads reduce the direction to a Direction8 and pass it on. Plain plays test for a
 * repeat and otherwise hand over to the forced ones, which record the active type before they
 * start the skeleton.
 */
#include "platform/bodyparts/UnitAnimation.h"

#include "platform/bodyparts/Direction.h"

namespace ms {

void UnitAnimation::PlayAnimType(const AnimationType& type, Vec3 direction, float factor, PlayCallbacks callbacks) {
    PlayAnimType(type, DirectionOf(direction.xy()), factor, std::move(callbacks));
}

void UnitAnimation::PlayAnimType(const AnimationType& type, Direction8 direction, float factor,
                                 PlayCallbacks callbacks) {
    // The skeleton is asked too, because its main animation can be changed without going through
    // this class; the remembered type and direction alone would then suppress a play that is
    // needed. Types are compared by address, not by name.
    if (activeType_ == &type && activeDirection_ == direction && skeleton_.mainAnimation() == &type.Get(direction))
        return;
    PlayAnimTypeForced(type, direction, factor, std::move(callbacks));
}

void UnitAnimation::PlayAnimTypeForced(const AnimationType& type, Vec3 direction, float factor,
                                       PlayCallbacks callbacks) {
    PlayAnimTypeForced(type, DirectionOf(direction.xy()), factor, std::move(callbacks));
}

void UnitAnimation::PlayAnimTypeForced(const AnimationType& type, Direction8 direction, float factor,
                                       PlayCallbacks callbacks) {
    // The active type is set before the play starts: an interrupted play's handler that asks which type
    // is active sees the new one, as it would once Play has returned.
    activeType_ = &type;
    activeDirection_ = direction;
    skeleton_.Play(type.Get(direction), factor, std::move(callbacks));
}

void UnitAnimation::PlayAnim(const SingleAnimation& animation, float factor, PlayCallbacks callbacks) {
    // While a type is active, even the same animation is started again, since a single play has to
    // leave no active type.
    if (!activeType_ && skeleton_.mainAnimation() == &animation) return;
    PlayAnimForced(animation, factor, std::move(callbacks));
}

void UnitAnimation::PlayAnimForced(const SingleAnimation& animation, float factor, PlayCallbacks callbacks) {
    activeType_ = nullptr;
    skeleton_.Play(animation, factor, std::move(callbacks));
}

void UnitAnimation::PlayAnim(std::string_view animationName, float factor, PlayCallbacks callbacks) {
    PlayAnim(GetAnim(animationName), factor, std::move(callbacks));
}

}  // namespace ms
