#pragma once
// A weapon held by some body parts of a unit skeleton: the parts that its four single animations pose (the
// hands, the weapon, its "MuzzleFlash") follow the aim animation of the target's side, turned about the
// animation's pivot so that the weapon points at the target. The right-hand animations point along +x, the
// left-hand ones along -x; the right side is chosen when the target is not left of the unit's origin. Aimed
// away from the viewer (upwards on screen) the weapon is drawn behind the body. A shot plays the side's
// shoot animation on the same parts, then returns to aiming.

#include <functional>
#include <vector>

#include "platform/bodyparts/UnitSkeleton.h"

namespace ms {

class CompositeWeapon {
public:
    /// Drawing-order shift of weapon parts aimed upwards: behind every body part of the data.
    static constexpr int kBehindBody = -1000;

    CompositeWeapon(UnitSkeleton& skeleton, const SingleAnimation& aimRight, const SingleAnimation& aimLeft,
                    const SingleAnimation& shootRight, const SingleAnimation& shootLeft);
    ~CompositeWeapon();
    CompositeWeapon(const CompositeWeapon&) = delete;
    CompositeWeapon& operator=(const CompositeWeapon&) = delete;

    /// Another weapon: its parts take over; a shot in progress ends and reports its completion.
    void SetAnimations(const SingleAnimation& aimRight, const SingleAnimation& aimLeft,
                       const SingleAnimation& shootRight, const SingleAnimation& shootLeft);
    /// The weapon parts start following the weapon (aiming at the last target, or straight right).
    void Activate();
    /// The weapon parts go back to the skeleton's main play.
    void Deactivate();
    bool IsActive() const { return active_; }

    /// Aims at a world point (activating the weapon if needed).
    void SetAimTarget(Vec3 target);
    /// Aims at the point and plays the shoot animation of its side from the start; `onComplete` runs when it
    /// ends (inside the skeleton's Advance), or when a weapon change or another play cuts it short. A new
    /// shot replaces a running one, whose callback is then dropped.
    void Shoot(Vec3 target, std::function<void()> onComplete = {});

    bool IsShooting() const { return shooting_; }
    bool IsAimingRight() const { return right_; }
    /// The angle of the line from the pivot to the target in world space, degrees counter-clockwise from +x.
    float aimAngle() const { return worldAngle_; }
    /// The parts the weapon drives (library indices).
    const std::vector<int>& parts() const { return parts_; }

private:
    const SingleAnimation& AimAnimation() const { return right_ ? *aimRight_ : *aimLeft_; }
    const SingleAnimation& ShootAnimation() const { return right_ ? *shootRight_ : *shootLeft_; }
    void ChooseSide();
    void ApplyAim();
    void ShotEnded(unsigned shot, const std::function<void()>& onComplete);

    UnitSkeleton& skeleton_;
    const SingleAnimation* aimRight_;
    const SingleAnimation* aimLeft_;
    const SingleAnimation* shootRight_;
    const SingleAnimation* shootLeft_;
    std::vector<int> parts_;
    bool active_ = false;
    bool shooting_ = false;
    bool right_ = true;
    bool hasTarget_ = false;
    Vec3 target_;
    float worldAngle_ = 0.0f;
    unsigned shot_ = 0;
    /// Cleared when the weapon goes, so that callbacks still held by the skeleton do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ms
