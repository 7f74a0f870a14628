#pragma once
// Plays animations on a unit skeleton's main play. A plain play starts the animation unless the same one
// is already active (for a type: the same type in the same direction), in which case nothing changes, not
// even the callbacks; a forced play always starts it from its first frame, replacing whatever plays.
// Directions are resolved by the eight-direction rule of DirectionRule.h.

#include <string_view>

#include "platform/bodyparts/Direction.h"
#include "platform/bodyparts/UnitSkeleton.h"

namespace ms {

class UnitAnimation {
public:
    explicit UnitAnimation(UnitSkeleton& skeleton) : skeleton_(skeleton) {}

    UnitSkeleton& skeleton() const { return skeleton_; }

    void PlayAnimType(const AnimationType& type, Vec3 direction, float frameRateFactor = 1.0f,
                      PlayCallbacks callbacks = {});
    void PlayAnimType(const AnimationType& type, Direction8 direction, float frameRateFactor = 1.0f,
                      PlayCallbacks callbacks = {});
    void PlayAnimTypeForced(const AnimationType& type, Vec3 direction, float frameRateFactor = 1.0f,
                            PlayCallbacks callbacks = {});
    void PlayAnimTypeForced(const AnimationType& type, Direction8 direction, float frameRateFactor = 1.0f,
                            PlayCallbacks callbacks = {});
    /// Plays one single animation; the active type becomes none.
    void PlayAnim(const SingleAnimation& animation, float frameRateFactor = 1.0f, PlayCallbacks callbacks = {});
    void PlayAnimForced(const SingleAnimation& animation, float frameRateFactor = 1.0f, PlayCallbacks callbacks = {});
    /// Plain play of the single animation with that name; throws MissingAnimation for an unknown one.
    void PlayAnim(std::string_view animationName, float frameRateFactor = 1.0f, PlayCallbacks callbacks = {});

    /// The type of the last type play, nullptr after a single play or before any play.
    const AnimationType* GetActiveAnimType() const { return activeType_; }
    /// Its name, "" when there is none.
    std::string_view GetActiveAnimTypeName() const { return activeType_ ? std::string_view(activeType_->name) : ""; }
    Direction8 GetActiveDirection() const { return activeDirection_; }
    const SingleAnimation* GetActiveAnim() const { return skeleton_.mainAnimation(); }

    /// Lookups in the skeleton's library; a missing name throws MissingAnimation naming it.
    const AnimationType& GetAnimType(std::string_view typeName) const { return skeleton_.library().Type(typeName); }
    const SingleAnimation& GetAnim(std::string_view animationName) const {
        return skeleton_.library().Animation(animationName);
    }

private:
    UnitSkeleton& skeleton_;
    const AnimationType* activeType_ = nullptr;
    Direction8 activeDirection_ = Direction8::Down;
};

}  // namespace ms
