#pragma once
// The core of the body-part-animated player: builds its kit unit (drawn into the child "Body"), lets the kit
// advance it every frame while enabled, and offers named plays (idle, walk, jump, quick punch and kick that
// report where the fist or foot lands, traversal poses) to the controllers on the same entity.

#include <functional>
#include <memory>

#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/UnitAnimation.h"
#include "platform/bodyparts/UnitSkeleton.h"
#include "platform/bodyparts/WalkAnimator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms::characters {

class Player_Base final : public Behaviour {
public:
    /// Called with the world position of the striking hand or foot at each trigger of a strike.
    using HitCallback = std::function<void(Vec3 impactPosition)>;
    using CompleteCallback = std::function<void()>;

    /// Idle facing the last non-zero move direction.
    void PlayIdleAnim();
    /// Walk in `moveDir`'s direction (remembered); the zero vector is idle.
    void PlayMoveAnim(Vec3 moveDir);
    /// The right-facing jump for x >= 0, else the left-facing one (plain play).
    void PlayJumpAnim(Vec3 moveDir);
    /// Forced quick punch in `dir`: the trigger "HIT" reports the right hand, any other the left hand.
    void PlayPunchAnimation(Vec3 dir, HitCallback onHit, CompleteCallback onAnimComplete);
    /// Forced quick kick in `dir`: the trigger "HIT" reports the left foot, any other the right foot.
    void PlayKickAnimation(Vec3 dir, HitCallback onHit, CompleteCallback onAnimComplete);
    bool IsPlayingPunchAnimation() const;
    bool IsPlayingKickAnimation() const;
    void PlayWebZipShootAnimation(Vec3 dir);
    void PlayWebZipFlyingAnimation(Vec3 dir);
    void PlaySlidingAnimation(Vec3 dir);

    Vec3 GetHandLPosition() const;
    Vec3 GetHandRPosition() const;
    Vec3 GetPosition() const;
    /// Throws MissingReference before the behaviour was created.
    UnitAnimation& GetUnitAnimation() const;
    UnitSkeleton& GetUnitSkeleton() const;
    /// Shows this skeleton's current mesh in "Body" again, after another skeleton drew there.
    void RefreshBodySkeletonMesh();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    KitObject& Unit() const;
    void PlayStrike(std::string_view typeName, Vec3 dir, std::string_view hitPart, std::string_view otherPart,
                    HitCallback onHit, CompleteCallback onAnimComplete);
    void PlayForced(std::string_view typeName, Vec3 dir);

    // The kit object owns the unit skeleton and the unit animation; the walk animator plays on them.
    std::shared_ptr<KitObject> unit_;
    std::unique_ptr<WalkAnimator> walkAnimator_;
};

}  // namespace ms::characters
