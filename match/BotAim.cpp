#include "match/BotAim.h"

#include <algorithm>
#include <cmath>

#include "match/Move.h"
#include "match/ShootingScript.h"
#include "platform/core/Direction.h"

namespace ms::match {

namespace {

// Bullets fly at about 16 units/s.
constexpr float kEngageRange = 14.0f;  ///< enemies farther than this are not aimed at

/// One of the eight directions a snapped joystick gives, by its number counter-clockwise from the right.
Vec2 Direction8Vector(int k) { return DirectionVector(static_cast<Direction8>(k)); }

/// The facing a stick direction leaves: 0 right, 1 left; a vertical push keeps `current`.
int FacingOf(Vec2 stick, int current) { return stick.x > 0.0f ? 0 : (stick.x < 0.0f ? 1 : current); }

}  // namespace

BotAim::BotAim(const BotView& view) : view_(view) {}

void BotAim::LetGo() {
    holdingShot_ = false;
    steadyFrames_ = 0;
    lastStick_ = {};
}

void BotAim::Held(Vec2 stick) {
    steadyFrames_ = Distance(stick, lastStick_) < 0.02f ? steadyFrames_ + 1 : 0;
    lastStick_ = stick;
}

void BotAim::Learn() {
    // The pose seen now is the one the stick of the last frame gave; it tells only if that stick had
    // been held for a frame already (the arm follows the stick within a frame).
    const ShootingScript& guns = *view_.marine().shoot;
    if (!guns.HasBarrel() || steadyFrames_ < 1 || lastStick_ == Vec2{}) return;
    // The gun's own shot, its delay included, so that what is learnt makes up for the delay too.
    const ShootingScript::Shot shot = guns.ShotGeometry();
    const Vec2 f = shot.muzzle.xy();
    const float gun = shot.angle;
    const int facing = guns.isRight ? 0 : 1;
    for (int k = 0; k < kDirectionCount; ++k)
        if (Distance(lastStick_, Direction8Vector(k)) < 1e-4f) {
            fixedAim_[facing][k] = {gun, f - view_.feet()};
            fixedAimSeen_[facing][k] = true;
        }
    // Free aim: the arm's pose bends the gun off the stick by some degrees (more when facing left);
    // learning that bend per facing lets the next stick angle make up for it.
    const float bend = WrapDegrees(AngleDegrees(lastStick_) - gun);
    aimError_[facing] += 0.5f * (bend - aimError_[facing]);
}

void BotAim::Aim(const BotView::Seen* target, const BotSteering& steering, float dt, BotHands& hands) {
    if (hands.drop) {
        hands.stick = {0.0f, -1.0f};
        return;
    }
    if (!target) return;
    const ShootingScript& guns = *view_.marine().shoot;
    const Vec2 chest = view_.chest();
    if (Distance(target->center, chest) > kEngageRange) return;
    const int facing = guns.isRight ? 0 : 1;
    if (view_.FixedAim()) {
        int best = 0;
        float bestMiss = 0.0f;
        for (int k = 0; k < kDirectionCount; ++k) {
            const int f = FacingOf(Direction8Vector(k), facing);
            const AimSample sample = fixedAimSeen_[f][k]
                                         ? fixedAim_[f][k]
                                         : AimSample{DirectionAngle(static_cast<Direction8>(k)),
                                                     Vec2{0.0f, BotView::kChestHeight} + Direction8Vector(k) * 0.55f};
            const float miss = Miss(*target, view_.feet() + sample.muzzle, sample.angle);
            if (k == 0 || miss < bestMiss) {
                best = k;
                bestMiss = miss;
            }
        }
        hands.stick = Direction8Vector(best);
    } else {
        const Vec2 to = Lead(*target, chest) - chest;
        const float want = AngleDegrees(to);
        const int f = std::abs(want) < 90.0f ? 0 : (std::abs(want) > 90.0f ? 1 : facing);
        float stick = want + aimError_[f];
        // Making up for the bend must not push the stick over to the other side and turn the marine.
        stick = f == 0 ? std::clamp(WrapDegrees(stick), -88.0f, 88.0f)
                       : std::clamp(WrapDegrees(stick - 180.0f), -88.0f, 88.0f) + 180.0f;
        hands.stick = FromDegrees(stick);
    }
    // A stick against the walk would turn the marine round: it goes there only for a shot, and never
    // while a jump is being steered onto a deck.
    const float against = hands.stick.x * static_cast<float>(hands.walk);
    if (against < 0.0f) {
        const bool ready = guns.megaGun || guns.time() + dt >= guns.recharge;
        if (!ready || steering.SteeringAJump()) hands.stick = {};
    }
    // A jump asked for with the stick held down drops through the deck instead.
    if (steering.JumpPending() && hands.stick.y <= -0.25f && std::abs(hands.stick.x) < 0.35f) hands.stick = {};
}

void BotAim::Trigger(float dt, BotHands& hands) {
    const ShootingScript& guns = *view_.marine().shoot;
    if (holdingShot_ && !guns.megaGun) {
        // The press went down last frame; the shot leaves on the release, with the pose aimed then.
        hands.stick = lastStick_;
        holdingShot_ = false;
        return;
    }
    holdingShot_ = false;
    if (hands.stick == Vec2{}) return;
    if (!guns.HasBarrel()) return;
    const ShootingScript::Shot shot = guns.ShotGeometry();
    const bool steady = Distance(hands.stick, lastStick_) < 0.02f;
    const bool onTarget = steady && WouldHit(shot.muzzle.xy(), shot.angle);
    if (guns.megaGun) {
        hands.shoot = onTarget;
        holdingShot_ = onTarget;
        return;
    }
    if (onTarget && guns.time() + dt >= guns.recharge) {
        hands.shoot = true;
        holdingShot_ = true;
    }
}

float BotAim::Miss(const BotView::Seen& e, Vec2 muzzle, float angleDegrees) const {
    // The bullet against the enemy's foreseen path, at their closest: in units of the box's half size
    // grown by the bullet (below 1 touches).
    const Vec2 u = FromDegrees(angleDegrees);
    const Vec2 r0 = e.center - muzzle;
    const Vec2 w = e.velocity - u * view_.bulletSpeed();
    const float t =
        std::clamp(-Dot(r0, w) / std::max(w.LengthSquared(), 1e-6f), 0.0f, kEngageRange / view_.bulletSpeed());
    const Vec2 r = r0 + w * t;
    return std::max(std::abs(r.x) / (e.half.x + view_.bulletRadius()),
                    std::abs(r.y) / (e.half.y + view_.bulletRadius()));
}

bool BotAim::WouldHit(Vec2 muzzle, float angleDegrees) const {
    // A little inside the box: the path is only foreseen.
    return std::any_of(view_.enemies().begin(), view_.enemies().end(),
                       [&](const BotView::Seen& e) { return Miss(e, muzzle, angleDegrees) < 0.85f; });
}

Vec2 BotAim::Lead(const BotView::Seen& target, Vec2 from) const {
    Vec2 at = target.center;
    for (int i = 0; i < 2; ++i) at = target.center + target.velocity * (Distance(at, from) / view_.bulletSpeed());
    return at;
}

}  // namespace ms::match
