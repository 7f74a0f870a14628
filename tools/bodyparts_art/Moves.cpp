/*
 * Builds the body and gun animations as lists of frames, computed from poses written out in code.
 * A move is a function from a frame number to a Pose: cycles use sines over the frame count,
 * one-off moves list key poses that Sample blends through Mix. Type calls such a function for
 * every frame in every direction, turns each pose into a frame with BodyFrame and attaches named
 * triggers. Guns bypass Pose: GunAnimation places hands, weapon and flash itself. AnimationTypes
 * and SingleAnimations return the finished lists, and the moves keep no state between calls.
 */
#include "tools/bodyparts_art/Moves.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace ms::bpart {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Eases in and out, with zero slope at both ends. For t from 0 to 1 the result stays in that
// range: 0.25 gives 0.156 and 0.5 gives 0.5.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Starts from a copy of `a`, so a field added to Pose but not blended here would keep the value of
// `a` until the next key. Angles are blended as plain numbers, without wrapping at a full turn.
Pose Mix(const Pose& a, const Pose& b, float t) {
    Pose p = a;
    auto f = [t](float x, float y) { return Lerp(x, y, t); };
    auto v = [t](Vec3 x, Vec3 y) { return Lerp(x, y, t); };
    p.lean = f(a.lean, b.lean);
    p.bob = f(a.bob, b.bob);
    p.bodyTilt = f(a.bodyTilt, b.bodyTilt);
    p.headNod = f(a.headNod, b.headNod);
    p.headTilt = f(a.headTilt, b.headTilt);
    p.side = f(a.side, b.side);
    p.lift = f(a.lift, b.lift);
    p.handL = v(a.handL, b.handL);
    p.handR = v(a.handR, b.handR);
    p.footL = v(a.footL, b.footL);
    p.footR = v(a.footR, b.footR);
    p.footLPitch = f(a.footLPitch, b.footLPitch);
    p.footRPitch = f(a.footRPitch, b.footRPitch);
    p.handLScale = f(a.handLScale, b.handLScale);
    p.handRScale = f(a.handRScale, b.handRScale);
    p.footLScale = f(a.footLScale, b.footLScale);
    p.footRScale = f(a.footRScale, b.footRScale);
    p.shadowScale = Lerp(a.shadowScale, b.shadowScale, t);
    // A flag has no halfway, so the sword is there if either pose has it.
    p.sword = a.sword || b.sword;
    p.swordAround = f(a.swordAround, b.swordAround);
    p.swordUp = f(a.swordUp, b.swordUp);
    return p;
}

/// Key poses at frame numbers; frames between keys ease from one to the next.
struct Key {
    // May fall between whole frames, as 5.5 does in Punch, to shape the timing without any frame
    // showing that pose exactly.
    float frame;
    Pose pose;
};

// Needs at least one key, in rising frame order. Before the first key and after the last the end
// pose holds. Two keys on one frame cause no division by zero, because the earlier one has already
// returned.
Pose Sample(const std::vector<Key>& keys, float frame) {
    if (frame <= keys.front().frame) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i)
        if (frame <= keys[i].frame) {
            // Punch's frame 5 lies between keys 4 and 5.5: t is 1 / 1.5 = 0.667, which Smooth
            // makes 0.741, so it shows about three quarters of the way from `hold` to `back`.
            float t = (frame - keys[i - 1].frame) / (keys[i].frame - keys[i - 1].frame);
            return Mix(keys[i - 1].pose, keys[i].pose, Smooth(t));
        }
    return keys.back().pose;
}

using PoseAt = std::function<Pose(int frame, int count)>;

// `at` is asked again for each direction, so it must give the same pose for the same frame. The
// triggers are repeated in every direction; one whose index is not below `frames` matches nothing
// and is silently dropped.
TypeData Type(const std::string& name, float fps, bool loop, int frames, const PoseAt& at,
              std::vector<std::pair<int, std::string>> triggers = {}) {
    TypeData type{name, {}};
    for (int d = 0; d < kDirectionCount; ++d) {
        auto dir = static_cast<Direction8>(d);
        AnimationData anim{DirectionalName(name, dir), fps, loop, std::nullopt, {}};
        for (int i = 0; i < frames; ++i) {
            FrameData frame = BodyFrame(at(i, frames), dir);
            for (const auto& [index, trigger] : triggers)
                if (index == i) frame.triggers.push_back(trigger);
            anim.frames.push_back(std::move(frame));
        }
        type.directions.push_back(std::move(anim));
    }
    return type;
}

// ---- stances ----------------------------------------------------------------------------------------

Pose Guard() {
    Pose p;
    // Positions are forward along the facing, then to the character's right, then up, so the left
    // hand and foot have a negative second value.
    p.handR = {1.4f, 2.1f, 5.0f};
    p.handL = {1.8f, -2.0f, 5.4f};
    p.footL = {0.5f, -1.45f, 0.75f};
    p.footR = {-0.4f, 1.45f, 0.75f};
    return p;
}

Pose Relaxed() { return Pose{}; }

// The common stance of the zombie's idle, walk, attack and hit, so a change here shows in all
// four. The feet stay at Pose's defaults.
Pose ZombieReach() {
    Pose p;
    p.handR = {3.4f, 1.7f, 5.6f};
    p.handL = {3.6f, -1.7f, 5.3f};
    p.headNod = 0.5f;
    p.headTilt = 8.0f;
    p.bodyTilt = 4.0f;
    return p;
}

// One whole sine period spans `count` frames, so the step from the last frame back to the first is
// like any other and the loop has no jump. The hands run 0.7 and 1.4 radians ahead of the body, so
// the three do not move in unison.
Pose Breathe(Pose p, int frame, int count, float amount) {
    float a = kTau * static_cast<float>(frame) / static_cast<float>(count);
    p.bob += amount * std::sin(a);
    p.handR.z += amount * 1.2f * std::sin(a + 0.7f);
    p.handL.z += amount * 1.2f * std::sin(a + 1.4f);
    return p;
}

/// A walk cycle over a stance's hands: the feet stride along the facing, the body bobs twice a cycle and
/// the hands swing against the feet.
Pose Walk(Pose p, int frame, int count, float stride, float swing, float lean) {
    float a = kTau * static_cast<float>(frame) / static_cast<float>(count);
    float s = std::sin(a), c = std::cos(a);
    // A foot rises only while c favours it, which is while it travels forward; on the way back it
    // stays down at 0.75. Of 8 frames, frame 0 has the left foot passing the body at its highest,
    // 1.65, and frame 2 has it fully forward and down. The stance's own feet are overwritten.
    p.footL = {stride * s, -1.35f, 0.75f + 0.9f * std::max(0.0f, c)};
    p.footR = {-stride * s, 1.35f, 0.75f + 0.9f * std::max(0.0f, -c)};
    p.footLPitch = 12.0f * c;
    p.footRPitch = -12.0f * c;
    // Doubling the angle gives two bobs a cycle: highest, 0.23, as the feet pass each other and
    // lowest, -0.33, at full stride. This replaces the stance's bob, while lean and tilt below are
    // added to it.
    p.bob = 0.28f * std::cos(2.0f * a) - 0.05f;
    p.lean += lean;
    p.bodyTilt += 5.0f;
    // Right hand and left foot both go forward with s, which sets the hands against the feet.
    p.handR.x += swing * s;
    p.handL.x -= swing * s;
    p.handR.z += 0.25f * std::abs(s);
    p.handL.z += 0.25f * std::abs(s);
    p.shadowScale = {1.0f + 0.05f * std::abs(s), 1.0f};
    return p;
}

// ---- bare hands -------------------------------------------------------------------------------------

Pose Punch(int frame) {
    Pose guard = Guard();
    // Each key starts as a copy of an earlier pose, so only what differs is written; a change to
    // the guard carries into the fields not set here.
    Pose windUp = guard;
    windUp.handR = {-0.6f, 2.3f, 5.4f};
    windUp.handL = {2.2f, -1.8f, 5.6f};
    windUp.lean = -0.6f;
    windUp.bodyTilt = -7.0f;
    windUp.headNod = -0.2f;
    Pose impact = guard;
    impact.handR = {7.2f, 0.8f, 5.7f};
    impact.handRScale = 1.25f;
    impact.handL = {0.3f, -2.3f, 5.0f};
    impact.lean = 1.1f;
    impact.bodyTilt = 9.0f;
    impact.headNod = 0.4f;
    impact.footL = {1.3f, -1.45f, 0.75f};
    Pose hold = impact;
    hold.handR = {6.8f, 0.9f, 5.6f};
    hold.handRScale = 1.1f;
    Pose back = guard;
    back.handR = {3.0f, 1.6f, 5.2f};
    back.lean = 0.4f;
    // The impact key sits on frame 3, where AnimationTypes puts this move's HIT trigger, so the
    // two must be moved together. It ends in the guard on frame 7, the last of 8.
    return Sample({{0, guard}, {2, windUp}, {3, impact}, {4, hold}, {5.5f, back}, {7, guard}},
                  static_cast<float>(frame));
}

Pose Kick(int frame) {
    Pose guard = Guard();
    Pose chamber = guard;
    chamber.footL = {1.2f, -0.9f, 3.0f};
    chamber.footLPitch = 30.0f;
    chamber.lean = -0.5f;
    chamber.bodyTilt = -8.0f;
    chamber.handR = {0.6f, 2.4f, 5.8f};
    chamber.bob = -0.2f;
    Pose impact = guard;
    impact.footL = {7.0f, -0.3f, 3.6f};
    impact.footLPitch = 55.0f;
    impact.footLScale = 1.3f;
    // The standing foot slides back from -0.4 to -0.8 as the other goes out.
    impact.footR = {-0.8f, 1.4f, 0.75f};
    impact.lean = -1.0f;
    impact.bodyTilt = -12.0f;
    impact.headNod = -0.3f;
    impact.handR = {-0.8f, 2.9f, 6.0f};
    impact.handL = {1.2f, -2.8f, 4.4f};
    Pose hold = impact;
    hold.footL = {6.6f, -0.3f, 3.5f};
    hold.footLScale = 1.15f;
    Pose retract = guard;
    retract.footL = {2.0f, -1.0f, 2.4f};
    retract.footLPitch = 20.0f;
    retract.lean = -0.3f;
    // The impact on frame 4 matches the HIT trigger given to this move in AnimationTypes. Frame 6
    // falls before the 6.5 key, so it shows a blend on the way to `retract`.
    return Sample({{0, guard}, {2, chamber}, {4, impact}, {5, hold}, {6.5f, retract}, {8, guard}},
                  static_cast<float>(frame));
}

Pose Jump(int frame, int count) {
    Pose stand = Guard();
    Pose crouch = stand;
    crouch.bob = -0.9f;
    crouch.bodyTilt = 8.0f;
    crouch.handR = {-0.8f, 2.6f, 3.4f};
    crouch.handL = {-0.6f, -2.6f, 3.6f};
    crouch.shadowScale = {1.1f, 1.05f};
    Pose air = stand;
    air.handR = {1.2f, 2.6f, 8.2f};
    air.handL = {1.0f, -2.6f, 8.4f};
    air.footL = {0.8f, -1.2f, 2.0f};
    air.footR = {-0.6f, 1.2f, 1.6f};
    air.footLPitch = 25.0f;
    air.footRPitch = -10.0f;
    Pose out;
    float f = static_cast<float>(frame);
    if (frame == 0) return crouch;
    // The last two frames are the landing and the standing up. With 10 frames, 0 and 8 crouch, 9
    // stands and 1 to 7 are in the air.
    if (frame >= count - 2) return frame == count - 2 ? crouch : stand;
    float t = f / static_cast<float>(count - 2);  // through the air, short of both ends
    // Tripling t completes the change from crouch to the air pose in the first third of the
    // flight: of 10 frames, frame 3 already has it in full.
    out = Mix(crouch, air, Smooth(std::min(1.0f, t * 3.0f)));
    // Half a sine arch: with 10 frames the height is 2.7 on frame 1, peaks at 7 on frame 4 and
    // comes down the same way.
    out.lift = 7.0f * std::sin(std::numbers::pi_v<float> * t);
    // The shadow shrinks in step with the height, to 0.55 of its size at the top.
    out.shadowScale = Vec2{1.0f, 1.0f} * (1.0f - 0.45f * out.lift / 7.0f);
    out.lean = 0.6f;
    return out;
}

Pose WebShoot(int frame) {
    Pose guard = Guard();
    Pose draw = guard;
    draw.handR = {-0.8f, 2.4f, 5.0f};
    draw.lean = -0.4f;
    draw.bodyTilt = -5.0f;
    Pose thrust = guard;
    thrust.handR = {6.0f, 1.0f, 9.0f};
    thrust.handRScale = 1.2f;
    thrust.handL = {-0.8f, -2.6f, 4.6f};
    thrust.lean = 0.7f;
    thrust.bodyTilt = 6.0f;
    thrust.headNod = 0.3f;
    Pose flick = thrust;
    flick.handR = {6.3f, 1.1f, 9.5f};
    Pose after = thrust;
    after.handR = {4.0f, 1.6f, 7.6f};
    // Unlike the punch and kick, it does not return to the guard: the last frame leaves the arm
    // partly out.
    return Sample({{0, guard}, {2, draw}, {3, thrust}, {4, flick}, {5, thrust}, {7, after}}, static_cast<float>(frame));
}

// Every wobble has the period of the whole cycle and differs only in phase, so the loop closes
// whatever the frame count. The lift stays between 2.65 and 3.35, and the shadow keeps one size.
Pose WebFly(int frame, int count) {
    float a = kTau * static_cast<float>(frame) / static_cast<float>(count);
    Pose p;
    p.lift = 3.0f + 0.35f * std::sin(a);
    p.lean = 1.3f;
    p.bodyTilt = 20.0f;
    p.headNod = 0.6f;
    p.handR = {6.0f, 1.0f, 9.8f + 0.2f * std::sin(a)};
    p.handL = {-1.8f, -2.5f, 4.6f + 0.3f * std::sin(a + 1.0f)};
    p.footL = {-3.4f, -1.1f, 3.4f + 0.4f * std::sin(a + 2.0f)};
    p.footR = {-2.6f, 1.3f, 2.6f + 0.4f * std::sin(a + 3.0f)};
    p.footLPitch = -40.0f;
    p.footRPitch = -30.0f;
    p.shadowScale = {0.65f, 0.6f};
    return p;
}

// The shake flips sign on odd and even frames, so the loop needs an even count, as its 4 frames
// are; an odd one would put two equal frames together at the seam. `count` is taken only to fit
// PoseAt.
Pose Slide(int frame, int count) {
    float jitter = (frame % 2 ? 1.0f : -1.0f) * 0.08f;
    (void)count;
    Pose p;
    p.bob = -1.6f + jitter;
    p.lean = -0.7f;
    p.bodyTilt = -14.0f;
    p.headNod = -0.2f;
    p.footR = {3.4f, 1.1f, 0.6f};
    p.footRPitch = 35.0f;
    p.footL = {-0.7f, -1.3f, 0.9f};
    p.handR = {-1.6f, 2.7f, 2.4f + jitter};
    p.handL = {1.2f, -2.7f, 3.3f - jitter};
    p.shadowScale = {1.25f, 1.0f};
    return p;
}

// ---- marine -----------------------------------------------------------------------------------------

Pose MarineAttack(int frame) {
    Pose aim;
    aim.handR = {3.2f, 0.9f, 4.9f};
    aim.handL = {2.6f, -0.7f, 4.7f};
    Pose recoil = aim;
    recoil.lean = -0.5f;
    recoil.bodyTilt = -7.0f;
    recoil.headNod = -0.3f;
    recoil.handR.x -= 0.8f;
    recoil.handL.x -= 0.8f;
    // The shot starts at full recoil, with no wind-up, and eases back to the aim by frame 3, the
    // last of its 4.
    return Sample({{0, recoil}, {3, aim}}, static_cast<float>(frame));
}

// ---- sword ------------------------------------------------------------------------------------------

Pose SwordPose(float around, float up, float lean, float reach) {
    Pose p = Guard();
    p.sword = true;
    p.swordAround = around;
    p.swordUp = up;
    p.lean = lean;
    float a = around * kDegToRad;
    // The grip circles the chest at a reach that grows as the blade comes forward.
    p.handR = {1.2f + reach * std::cos(a), reach * std::sin(a) * 1.2f, 5.0f + 0.02f * up};
    // The left hand holds 0.7 further in along the same line and 0.4 lower, so both stay on one
    // grip at any angle.
    p.handL = {p.handR.x - 0.7f * std::cos(a), p.handR.y - 0.7f * std::sin(a), p.handR.z - 0.4f};
    // The tilt follows from the lean, so a key sets both with one number: 0.9 tilts the body by
    // 7.2.
    p.bodyTilt = lean * 8.0f;
    return p;
}

// Only the angles are mirrored; heights, leans, reach and the guard's feet are the same for both
// swings.
Pose Sword(int frame, float dir) {
    // Angles: 0 is straight ahead, positive to the character's right; `dir` -1 mirrors the swing.
    std::vector<Key> keys = {
        {0, SwordPose(dir * -20.0f, 35.0f, 0.0f, 1.6f)},  {2, SwordPose(dir * -125.0f, 60.0f, -0.5f, 1.0f)},
        {3, SwordPose(dir * -95.0f, 35.0f, -0.2f, 1.4f)}, {4, SwordPose(dir * -35.0f, 8.0f, 0.5f, 2.2f)},
        {5, SwordPose(dir * 30.0f, 0.0f, 0.9f, 2.4f)},    {6, SwordPose(dir * 85.0f, -10.0f, 0.7f, 2.0f)},
        {7, SwordPose(dir * 110.0f, -15.0f, 0.4f, 1.6f)}, {9, SwordPose(dir * 60.0f, 20.0f, 0.0f, 1.6f)},
    };
    // No key stands on frame 8, which comes out halfway from 110 to 60 degrees, at 85. On frame 5
    // the blade has just passed straight ahead, and that is where the HIT trigger sits.
    return Sample(keys, static_cast<float>(frame));
}

// ---- zombie -----------------------------------------------------------------------------------------

Pose ZombieAttack(int frame) {
    Pose reach = ZombieReach();
    Pose raise = reach;
    // Raised behind the head, so that from the front they show above it instead of over the face.
    raise.handR = {-0.9f, 2.0f, 10.4f};
    raise.handL = {-1.1f, -2.0f, 10.6f};
    raise.lean = -0.6f;
    raise.bodyTilt = -12.0f;
    raise.headNod = -0.3f;
    raise.headTilt = -10.0f;
    Pose slam = reach;
    slam.handR = {5.8f, 1.0f, 4.2f};
    slam.handL = {5.6f, -1.0f, 4.4f};
    slam.handRScale = slam.handLScale = 1.2f;
    slam.lean = 1.1f;
    slam.bodyTilt = 14.0f;
    slam.headNod = 0.8f;
    slam.headTilt = 15.0f;
    slam.footL = {1.2f, -1.35f, 0.75f};
    Pose hold = slam;
    hold.handRScale = hold.handLScale = 1.05f;
    // The same pose on keys 3 and 4 holds the arms up for a moment. The slam lands on frame 6,
    // which must stay the frame of the HIT trigger.
    return Sample({{0, reach}, {3, raise}, {4, raise}, {6, slam}, {7, hold}, {9, reach}}, static_cast<float>(frame));
}

Pose ZombieHit(int frame) {
    Pose reach = ZombieReach();
    Pose jolt = reach;
    jolt.lean = -1.5f;
    jolt.bodyTilt = -18.0f;
    jolt.headNod = -0.9f;
    jolt.headTilt = -24.0f;
    jolt.handR = {0.4f, 3.2f, 7.6f};
    jolt.handL = {0.2f, -3.3f, 7.2f};
    jolt.bob = 0.3f;
    // Begins at the full jolt, so the blow shows from the first frame, holds it through frame 1
    // and eases back to the stance by frame 5.
    return Sample({{0, jolt}, {1, jolt}, {5, reach}}, static_cast<float>(frame));
}

// ---- weapons ----------------------------------------------------------------------------------------

struct Gun {
    // The name given to the weapon's part as its sprite. The measures below are for a gun pointing
    // right; GunAnimation mirrors them for the left.
    const char* rect;
    float muzzleX;  ///< where the barrel ends, on the pivot's height
    float centreX;  ///< the sprite's centre
    float barrelY;  ///< the barrel's height on the sprite, from its centre
    Vec2 grip;      ///< right hand, from the sprite's centre
    Vec2 support;   ///< left hand
    // How far past the end of the barrel the flash is placed.
    float flashBeyond;
};

// The height of the barrel's line. Each weapon's centre is lowered by its own barrelY to bring the
// barrel here: the pistol's lies at 4.8 - 0.3 = 4.5.
constexpr float kPivotY = 4.8f;
const Vec2 kPivot{0.0f, kPivotY};

// A shot needs at least two frames, since its time divides by `frames - 1`; an aim skips that
// division and may have one. Aims loop and shots do not.
AnimationData GunAnimation(const std::string& name, const Gun& gun, bool right, bool shoot, float fps, int frames,
                           float recoil, float kick, bool pump) {
    AnimationData anim{name, fps, !shoot, kPivot, {}};
    float side = right ? 1.0f : -1.0f;
    for (int i = 0; i < frames; ++i) {
        // Runs from 1 on the first frame to 0 on the last, and squaring it makes the recoil fade
        // quickly at first. The pistol's four frames are set back by 0.6, 0.27, 0.07 and 0, so the
        // shot ends exactly in the aim.
        float t = shoot ? 1.0f - static_cast<float>(i) / static_cast<float>(frames - 1) : 0.0f;
        float back = recoil * t * t;
        float turn = kick * t * t;
        // The left hand slides back and forward between the first and last frames. With the
        // shotgun's 7 frames it is back by 0, 0.41, 0.67, 0.67 and 0.41 on frames 1 to 5. The
        // float factor comes first, so the division is not an integer one.
        float pumpBack = pump && i >= 1 && i <= frames - 2
                             ? 0.7f * std::sin(std::numbers::pi_v<float> * (i - 1) / (frames - 2))
                             : 0.0f;
        Vec2 centre{gun.centreX - back, kPivotY - gun.barrelY};
        auto at = [&](Vec2 local) {
            // Offsets on the sprite (the hands on it) turn with its kick, about the sprite's centre.
            float r = turn * kDegToRad;
            Vec2 l{local.x * std::cos(r) - local.y * std::sin(r), local.x * std::sin(r) + local.y * std::cos(r)};
            Vec2 p = centre + l;
            // Mirrored after the turn, so a left gun is the exact mirror image of the right one;
            // the weapon's own angle changes sign for the same reason.
            return Vec2{side * p.x, p.y};
        };
        FrameData frame;
        Placed handL{"HandL", at(gun.support + Vec2{-pumpBack, 0.0f}), 0, "Hand", {}, {1, 1}, 18};
        Placed weapon{"Weapon", Vec2{side * centre.x, centre.y}, side * turn, gun.rect, {}, {1, 1}, 20};
        weapon.flipX = !right;
        Placed handR{"HandR", at(gun.grip), 0, "Hand", {}, {1, 1}, 22};
        // The muzzle flash stays on the barrel's line through the pivot: the gun's kick turns only the
        // sprite.
        Placed flash{
            "MuzzleFlash", {side * (gun.muzzleX - back + gun.flashBeyond), kPivotY}, 0, "MuzzleFlash", {}, {1, 1}, 24};
        flash.flipX = !right;
        // Seen only on the first frame of a shot. The part is still listed in the others, so every
        // frame has the same four parts in the same order.
        flash.hidden = !shoot || i > 0;
        if (shoot && i == 0) flash.scale = {1.15f, 1.15f};
        frame.parts = {handL, weapon, handR, flash};
        anim.frames.push_back(std::move(frame));
    }
    return anim;
}

// Appends four animations in a fixed order: aim right, aim left, shoot right, shoot left. The aims
// are single still frames, so the recoil, kick and pump apply to the shots alone.
void AddGun(std::vector<AnimationData>& out, const Gun& gun, const std::string& aimRight, const std::string& aimLeft,
            const std::string& shootRight, const std::string& shootLeft, float fps, int frames, float recoil,
            float kick, bool pump) {
    out.push_back(GunAnimation(aimRight, gun, true, false, 1.0f, 1, 0, 0, false));
    out.push_back(GunAnimation(aimLeft, gun, false, false, 1.0f, 1, 0, 0, false));
    out.push_back(GunAnimation(shootRight, gun, true, true, fps, frames, recoil, kick, pump));
    out.push_back(GunAnimation(shootLeft, gun, false, true, fps, frames, recoil, kick, pump));
}

AnimationData JumpSide(const std::string& name, Direction8 d) {
    AnimationData anim{name, 16.0f, false, std::nullopt, {}};
    // Given to Jump as well as to the loop, because Jump finds its landing frames by counting back
    // from the end.
    const int frames = 10;
    for (int i = 0; i < frames; ++i) anim.frames.push_back(BodyFrame(Jump(i, frames), d));
    return anim;
}

}  // namespace

std::vector<TypeData> AnimationTypes() {
    std::vector<TypeData> types;
    auto idle = [](Pose (*stance)(), float amount) {
        // Captured by value because the returned lambda outlives this call; references to the
        // parameters would dangle.
        return [stance, amount](int f, int n) { return Breathe(stance(), f, n, amount); };
    };
    auto walk = [](Pose (*stance)(), float stride, float swing, float lean) {
        return [=](int f, int n) { return Walk(stance(), f, n, stride, swing, lean); };
    };
    types.push_back(Type("dBareHands_Idle", 8.0f, true, 8, idle(&Guard, 0.14f)));
    types.push_back(Type("dBareHands_Walk", 12.0f, true, 8, walk(&Guard, 1.8f, 0.9f, 0.3f)));
    types.push_back(Type("dBareHands_PunchQuick", 20.0f, false, 8, [](int f, int) { return Punch(f); }, {{3, "HIT"}}));
    types.push_back(Type("dBareHands_KickQuick", 20.0f, false, 9, [](int f, int) { return Kick(f); }, {{4, "HIT"}}));
    types.push_back(Type("Spiderman_ShootWebZip", 16.0f, false, 8, [](int f, int) { return WebShoot(f); }));
    // WebFly and Slide already take a frame and a count, so they are passed without a lambda.
    types.push_back(Type("Spiderman_WebZipFlying", 10.0f, true, 6, WebFly));
    types.push_back(Type("Spiderman_Sliding", 12.0f, true, 4, Slide));
    types.push_back(Type("dMarine_Idle", 8.0f, true, 8, idle(&Relaxed, 0.12f)));
    types.push_back(Type("dMarine_Walk", 12.0f, true, 8, walk(&Relaxed, 1.8f, 1.3f, 0.3f)));
    types.push_back(Type("dMarine_Attack", 20.0f, false, 4, [](int f, int) { return MarineAttack(f); }));
    types.push_back(
        Type("dSwordTwoHandedBack_Sword", 20.0f, false, 10, [](int f, int) { return Sword(f, 1.0f); }, {{5, "HIT"}}));
    types.push_back(
        Type("dSwordTwoHandedBack_Sword2", 20.0f, false, 10, [](int f, int) { return Sword(f, -1.0f); }, {{5, "HIT"}}));
    types.push_back(Type("dZombie_Idle", 6.0f, true, 8, idle(&ZombieReach, 0.18f)));
    types.push_back(Type("dZombie_Walk", 8.0f, true, 8, [](int f, int n) {
        Pose p = Walk(ZombieReach(), f, n, 1.1f, 0.3f, 0.2f);
        float a = kTau * static_cast<float>(f) / static_cast<float>(n);
        // Shares the walk's phase, so the sway to one side peaks when the left foot is fully
        // forward and to the other when the right one is.
        p.side = 0.35f * std::sin(a);  // a shamble from foot to foot
        p.headTilt += 6.0f * std::sin(a);
        return p;
    }));
    types.push_back(Type("dZombie_Attack", 16.0f, false, 10, [](int f, int) { return ZombieAttack(f); }, {{6, "HIT"}}));
    types.push_back(Type("dZombie_Hit", 15.0f, false, 6, [](int f, int) { return ZombieHit(f); }));
    return types;
}

std::vector<AnimationData> SingleAnimations() {
    std::vector<AnimationData> out;
    out.push_back(JumpSide("dBareHands_JumpRight", Direction8::Right));
    out.push_back(JumpSide("dBareHands_JumpLeft", Direction8::Left));
    // The pistol's support hand lies behind its grip, at -1.3 against -0.9; the two long guns have
    // it ahead of the centre.
    const Gun pistol{"Pistol", 6.6f, 4.95f, 0.3f, {-0.9f, -0.45f}, {-1.3f, -0.6f}, 0.9f};
    const Gun shotgun{"Shotgun", 9.2f, 6.05f, 0.25f, {-1.0f, -0.4f}, {1.4f, -0.35f}, 1.1f};
    const Gun rifle{"Rifle", 9.8f, 6.35f, 0.2f, {-0.9f, -0.45f}, {1.3f, -0.3f}, 1.1f};
    AddGun(out, pistol, "Aim_PistolRight", "Aim_PistolLeft", "Aim_PistolShootRight", "Aim_PistolShootLeft", 20.0f, 4,
           0.6f, 12.0f, false);
    // The only gun with the pump on, whose slide needs the frames between the first and the last.
    AddGun(out, shotgun, "Aim_ShotgunRight", "Aim_ShotgunLeft", "Aim_ShotgunShootRight", "Aim_ShotgunShootLeft", 16.0f,
           7, 1.0f, 14.0f, true);
    AddGun(out, rifle, "dMarine_AimWeaponRight", "dMarine_AimWeaponLeft", "dMarine_ShootWeaponRight",
           "dMarine_ShootWeaponLeft", 24.0f, 3, 0.5f, 5.0f, false);
    return out;
}

}  // namespace ms::bpart
