/*
 * Aims and fires a weapon by posing a fixed set of skeleton parts with one of four animations,
 * chosen by side and by whether a shot is running. Each aim update picks the side, puts the
 * matching animation on the parts and then turns them, in that order, because the turn is worked
 * out from the chosen animation's pivot. A shot is numbered, and its completion and interruption
 * both lead to one ending, which goes back to aiming and then tells the caller.
 */
#include "platform/bodyparts/CompositeWeapon.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Direction.h"

namespace ms {

namespace {
// Sorting comes first because std::unique drops only adjacent repeats: parts {3, 1} and {1, 5}
// give 1, 3, 5. Without this, a part used by several animations would be turned several times per
// aim.
std::vector<int> UnionOfParts(std::initializer_list<const SingleAnimation*> animations) {
    std::vector<int> parts;
    for (const SingleAnimation* a : animations) parts.insert(parts.end(), a->parts.begin(), a->parts.end());
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    return parts;
}
}  // namespace

CompositeWeapon::CompositeWeapon(UnitSkeleton& skeleton, const SingleAnimation& aimRight,
                                 const SingleAnimation& aimLeft, const SingleAnimation& shootRight,
                                 const SingleAnimation& shootLeft)
    : skeleton_(skeleton),
      aimRight_(&aimRight),
      aimLeft_(&aimLeft),
      shootRight_(&shootRight),
      shootLeft_(&shootLeft),
      parts_(UnionOfParts({&aimRight, &aimLeft, &shootRight, &shootLeft})) {}

CompositeWeapon::~CompositeWeapon() { *alive_ = false; }

void CompositeWeapon::SetAnimations(const SingleAnimation& aimRight, const SingleAnimation& aimLeft,
                                    const SingleAnimation& shootRight, const SingleAnimation& shootLeft) {
    bool wasActive = active_;
    // Must run while parts_ still holds the old weapon's parts, since those are the ones to
    // release; the new set may not include them.
    if (active_) Deactivate();  // reports a running shot as complete
    aimRight_ = &aimRight;
    aimLeft_ = &aimLeft;
    shootRight_ = &shootRight;
    shootLeft_ = &shootLeft;
    parts_ = UnionOfParts({&aimRight, &aimLeft, &shootRight, &shootLeft});
    if (wasActive) Activate();
}

void CompositeWeapon::Activate() {
    active_ = true;
    // The side is settled before AimAnimation() reads it.
    ChooseSide();
    skeleton_.ReplaceBodyPartAnimation(parts_, AimAnimation());
    ApplyAim();
}

void CompositeWeapon::Deactivate() {
    // The order matters. With active_ already false, the interrupted shot's ShotEnded does not put
    // the aim animation back on parts being released; with shooting_ still true, it does report
    // the completion.
    active_ = false;
    skeleton_.ReleaseBodyParts(parts_);  // a shot still playing is interrupted, which ends it
    for (int p : parts_) skeleton_.ClearBodyPartAim(p);
    shooting_ = false;
}

void CompositeWeapon::ChooseSide() {
    if (!hasTarget_) return;
    // A target exactly above or below the unit's origin counts as right. With no target yet, the
    // previous side stays, at first right.
    right_ = target_.x >= skeleton_.LocalToWorldPoint({0, 0, 0}).x;
}

void CompositeWeapon::SetAimTarget(Vec3 target) {
    // A NaN or infinite point leaves the previous aim untouched; a Shoot at such a point still
    // plays, along that aim.
    if (!IsFinite(target)) return;
    target_ = target;
    hasTarget_ = true;
    if (!active_) {
        Activate();
        return;
    }
    // During a shot the side stays: the shot's animation runs to its end on the side it started.
    if (!shooting_) {
        ChooseSide();
        skeleton_.ReplaceBodyPartAnimation(parts_, AimAnimation());
    }
    ApplyAim();
}

void CompositeWeapon::Shoot(Vec3 target, std::function<void()> onComplete) {
    SetAimTarget(target);
    // The number rises before the restart, so when the restart interrupts the running shot, that
    // shot's callback carries an old number and is dropped.
    unsigned shot = ++shot_;
    shooting_ = true;
    // Needed again here: if a shot was already running, SetAimTarget kept its side, but the new
    // shot may start on the other one.
    ChooseSide();
    std::weak_ptr<bool> alive = alive_;
    PlayCallbacks callbacks;
    callbacks.onComplete = [this, alive, shot, onComplete] {
        if (auto a = alive.lock(); a && *a) ShotEnded(shot, onComplete);
    };
    callbacks.onInterrupted = callbacks.onComplete;
    skeleton_.RestartBodyPartAnimation(parts_, ShootAnimation(), 1.0f, std::move(callbacks));
    ApplyAim();
}

void CompositeWeapon::ShotEnded(unsigned shot, const std::function<void()>& onComplete) {
    // The shooting_ test also stops one shot from being reported twice.
    if (shot != shot_ || !shooting_) return;  // a newer shot replaced this one
    shooting_ = false;
    if (active_) {
        ChooseSide();
        skeleton_.ReplaceBodyPartAnimation(parts_, AimAnimation());
        ApplyAim();
    }
    // Called last, when the weapon is back to aiming, so the caller may start the next shot from
    // inside it.
    if (onComplete) onComplete();
}

void CompositeWeapon::ApplyAim() {
    const SingleAnimation& anim = shooting_ ? ShootAnimation() : AimAnimation();
    Vec3 pivot = skeleton_.LocalToWorldPoint(Vec3(anim.pivot));
    // The animation's own x axis in world space. Subtracting its angle below keeps a turn of the
    // unit itself from being counted twice.
    Vec3 axis = skeleton_.LocalToWorldPoint(Vec3(anim.pivot + Vec2{1.0f, 0.0f})) - pivot;
    Vec3 toTarget = hasTarget_ ? target_ - pivot : Vec3{right_ ? 1.0f : -1.0f, 0.0f, 0.0f};
    // A target right on the pivot has no angle, so the weapon points straight to its side.
    if (toTarget.x == 0.0f && toTarget.y == 0.0f) toTarget = {right_ ? 1.0f : -1.0f, 0.0f, 0.0f};
    worldAngle_ = AngleDegrees(toTarget.xy());
    float local = worldAngle_ - AngleDegrees(axis.xy());
    // Left-hand art already points at 180 degrees, so that much is taken off. On an unturned unit,
    // a target at 135 degrees gives 135 - 180 = -45.
    float turn = WrapDegrees(right_ ? local : local - 180.0f);
    // The sine passes 0.5 between 30 and 150 degrees, so only a clearly upward aim goes behind the
    // body.
    int shift = std::sin(worldAngle_ * kDegToRad) > 0.5f ? kBehindBody : 0;
    for (int p : parts_) skeleton_.SetBodyPartAim(p, turn, shift);
}

}  // namespace ms
