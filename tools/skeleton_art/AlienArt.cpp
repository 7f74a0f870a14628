// The alien walker: a squat carapace on four jointed legs, one big eye and snapping mandibles at the front.
// Faces right with its origin under its body, about 0.9 units tall.

#include <cmath>
#include <numbers>
#include <string>

#include "tools/skeleton_art/ArtKit.h"
#include "tools/skeleton_art/Rigs.h"

namespace ms::art {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kLight = -1.0f;  // lit from the left, like the marine
const Color kShell = Rgb(0.56f, 0.27f, 0.66f);
const Color kBelly = Rgb(0.88f, 0.6f, 0.78f);
const Color kLeg = Rgb(0.38f, 0.2f, 0.48f);
const Color kEye = Rgb(0.62f, 1.0f, 0.38f);
// A slot colour, not paint: the far legs use the same pictures as the near ones and are set apart
// by this tint alone.
const Color kFarLeg = Rgb(0.5f, 0.48f, 0.6f);

Image Body() {
    Canvas c(0.92f, 0.48f);
    // The belly goes first and the shell over it. The shell reaches down to v = 0.46 + 0.44 = 0.9
    // and the belly to 0.98, so only its lower edge shows.
    c.Ball(0.5f, 0.74f, 0.4f, 0.24f, kBelly, kLight);
    c.Ball(0.48f, 0.46f, 0.48f, 0.44f, kShell, kLight);
    // Ridges across the shell.
    for (float u : {0.3f, 0.45f, 0.6f}) c.Line(u, 0.12f, u - 0.06f, 0.62f, 3.0f, Scaled(kShell, 0.6f));
    // Finish moves the picture out of the canvas, so nothing can be drawn on it afterwards.
    return c.Finish();
}

// Glowing spots drawn white so the slot colour gives their glow (the walk pulses it).
Image Spots() {
    // Same canvas size as Body, and both are attached to the body bone at the same offset, so a
    // (u, v) here is the same point on the shell. Change the two sizes together.
    Canvas c(0.92f, 0.48f);
    c.Dot(0.22f, 0.36f, 7.0f, Color::White());
    c.Dot(0.38f, 0.22f, 5.0f, Color::White());
    c.Dot(0.52f, 0.34f, 6.0f, Color::White());
    c.Dot(0.67f, 0.22f, 4.5f, Color::White());
    return c.Finish(2.0f);
}

Image Eye() {
    Canvas c(0.3f, 0.3f);
    c.Ball(0.5f, 0.5f, 0.5f, 0.5f, Rgb(0.95f, 0.97f, 0.9f), kLight);
    // The iris sits right of centre and the pupil further right still, so the eye looks the way
    // the alien faces.
    c.Ball(0.6f, 0.52f, 0.32f, 0.34f, kEye, kLight);
    c.Round(0.58f, 0.28f, 0.72f, 0.76f, 0.5f, Rgb(0.05f, 0.08f, 0.05f));  // slit pupil
    c.Dot(0.46f, 0.3f, 4.0f, Color::White());
    return c.Finish();
}

// Same canvas size as Eye, so swapping the two in the eye slot covers exactly the same spot.
Image EyeShut() {
    Canvas c(0.3f, 0.3f);
    c.Ball(0.5f, 0.5f, 0.5f, 0.5f, Scaled(kShell, 1.1f), kLight);
    c.Line(0.12f, 0.55f, 0.88f, 0.55f, 3.0f, Scaled(kShell, 0.45f));
    return c.Finish();
}

// Both mandibles are in one picture, so they turn together with the jaw bone; the gap between
// their tips is fixed.
Image Jaw() {
    Canvas c(0.24f, 0.16f);
    const Vec2 upper[] = {c.P(0.0f, 0.0f), c.P(1.0f, 0.3f), c.P(0.15f, 0.5f)};
    const Vec2 lower[] = {c.P(0.0f, 0.5f), c.P(0.92f, 0.78f), c.P(0.08f, 1.0f)};
    c.image.FillPolygon(upper, Scaled(kLeg, 0.8f));
    c.image.FillPolygon(lower, Scaled(kLeg, 0.8f));
    for (float u : {0.35f, 0.6f}) {
        const Vec2 tooth[] = {c.P(u, 0.38f), c.P(u + 0.1f, 0.4f), c.P(u + 0.04f, 0.6f)};
        c.image.FillPolygon(tooth, Rgb(0.96f, 0.94f, 0.86f));
    }
    return c.Finish();
}

Image LegUpper() {
    Canvas c(0.46f, 0.12f);
    c.Panel(0.05f, 0.1f, 0.95f, 0.9f, 0.5f, kLeg, kLight);
    // The knee ends at u = 0.88 + 0.12 = 1, the end where the lower segment hinges.
    c.Ball(0.88f, 0.5f, 0.12f, 0.5f, Scaled(kLeg, 1.2f), kLight);  // knee
    return c.Finish();
}

// Tapers to a claw at the right end, which touches the ground.
Image LegLower() {
    Canvas c(0.82f, 0.11f);
    const Vec2 shaft[] = {c.P(0.0f, 0.1f), c.P(0.85f, 0.3f), c.P(1.0f, 0.55f), c.P(0.85f, 0.8f), c.P(0.0f, 0.9f)};
    c.image.FillPolygon(shaft, kLeg);
    c.Line(0.05f, 0.3f, 0.8f, 0.42f, 2.0f, Mixed(kLeg, Color::White(), 0.3f));
    c.Ball(0.3f, 0.5f, 0.06f, 0.36f, Scaled(kLeg, 1.25f), kLight);
    return c.Finish();
}

Image Tail() {
    Canvas c(0.3f, 0.12f);
    const Vec2 spike[] = {c.P(0.0f, 0.05f), c.P(1.0f, 0.5f), c.P(0.0f, 0.95f)};
    c.image.FillPolygon(spike, Scaled(kShell, 0.85f));
    c.Line(0.05f, 0.35f, 0.7f, 0.5f, 2.0f, Mixed(kShell, Color::White(), 0.3f));
    return c.Finish();
}

// One row per leg; the bones, slots, attachments and walk curves are all made by looping over
// these, with `name` as the suffix of "upper" and "lower".
struct Leg {
    const char* name;  // e.g. "NearFront"
    Vec2 hip;          // on the body bone
    float upper;       // setup rotation of the upper segment
    float lower;       // of the lower one, relative to the upper
    float phase;       // in steps
};
// Back legs mirror the front ones: 118 is 180 - 62, and the knee turns the other way. Diagonal
// pairs share a phase (FarBack with NearFront, FarFront with NearBack), so two legs carry the body
// while the other two swing.
const Leg kLegs[] = {
    {"FarBack", {-0.16f, -0.04f}, 118, 140, 0.0f},
    {"FarFront", {0.26f, -0.04f}, 62, -140, 0.5f},
    {"NearBack", {-0.22f, -0.06f}, 118, 140, 0.5f},
    {"NearFront", {0.2f, -0.06f}, 62, -140, 0.0f},
};

}  // namespace

// Pictures, bones, slots, attachments and the walk refer to each other by name, so a renamed part
// or bone must change in every stage.
void BuildAlien(RigWriter& rig) {
    rig.AddPart("body", Body());
    rig.AddPart("spots", Spots());
    rig.AddPart("eye", Eye());
    rig.AddPart("eyeShut", EyeShut());
    rig.AddPart("jaw", Jaw());
    rig.AddPart("legUpper", LegUpper());
    rig.AddPart("legLower", LegLower());
    rig.AddPart("tail", Tail());

    rig.Bone("root", "", {0, 0}, 0, 0);
    // This height puts the claws on the ground. For NearFront: 0.48 - 0.06 + 0.42 sin 62° + 0.8
    // sin(-78°) is about 0.01; the far hips are 0.02 higher, so those legs end a little higher, as
    // if farther away.
    rig.Bone("body", "root", {0, 0.48f}, 0, 0.4f);
    rig.Bone("eye", "body", {0.3f, 0.06f}, 0, 0);
    rig.Bone("jaw", "body", {0.42f, -0.08f}, 0, 0.2f);
    // At 165 degrees the tail points backwards and slightly up.
    rig.Bone("tail", "body", {-0.4f, 0.04f}, 165, 0.3f);
    for (const Leg& leg : kLegs) {
        std::string n = leg.name;
        rig.Bone("upper" + n, "body", leg.hip, leg.upper, 0.42f);
        // The offset 0.42 is the upper segment's length; change both together or the knee comes
        // apart.
        rig.Bone("lower" + n, "upper" + n, {0.42f, 0}, leg.lower, 0.8f);
    }

    auto legSlots = [&](const std::string& n, Color color) {
        rig.Slot("upper" + n, "upper" + n, "legUpper", color);
        rig.Slot("lower" + n, "lower" + n, "legLower", color);
    };
    // Slots are listed back to front: far legs, tail and jaw behind the body, near legs over it.
    legSlots("FarBack", kFarLeg);
    legSlots("FarFront", kFarLeg);
    rig.Slot("tail", "tail", "tail");
    rig.Slot("jaw", "jaw", "jaw");
    rig.Slot("body", "body", "body");
    // The same green as the first tint key of the walk, so the glow doesn't jump when the walk
    // starts.
    rig.Slot("spots", "body", "spots", Rgb(0.5f, 1.0f, 0.45f));
    legSlots("NearBack", Color::White());
    legSlots("NearFront", Color::White());
    rig.Slot("eye", "eye", "eye");  // over the legs: the eye is what the player reads first

    rig.Attach("default", "body", "body", "body", {0, 0}, 0);
    rig.Attach("default", "spots", "spots", "spots", {0, 0}, 0);
    rig.Attach("default", "eye", "eye", "eye", {0, 0}, 0);
    // A second picture for the eye slot, which starts on "eye"; the walk switches to this one for
    // the blink.
    rig.Attach("default", "eye", "eyeShut", "eyeShut", {0, 0}, 0);
    rig.Attach("default", "jaw", "jaw", "jaw", {0.1f, 0}, 0);
    rig.Attach("default", "tail", "tail", "tail", {0.13f, 0}, 0);
    for (const Leg& leg : kLegs) {
        std::string n = leg.name;
        // Pictures are placed by their centre: 0.46 long around 0.2 runs from -0.03 to 0.43,
        // overlapping both joints of the 0.42 bone.
        rig.Attach("default", "upper" + n, "legUpper", "legUpper", {0.2f, 0}, 0);
        rig.Attach("default", "lower" + n, "legLower", "legLower", {0.38f, 0}, 0);
    }

    // Two steps per play; each leg lifts (its lower segment folds) while it swings forward.
    auto& walk = rig.AddAnimation("walk", 1.6f);
    for (const Leg& leg : kLegs) {
        std::string n = leg.name;
        float back = leg.upper > 90 ? -1.0f : 1.0f;  // back legs fold the other way
        walk.RotateCurve("upper" + n, 16, [=](float p) { return 12 * std::sin(kTau * (2 * p + leg.phase)); });
        walk.RotateCurve("lower" + n, 16, [=](float p) {
            float swing = std::sin(kTau * (2 * p + leg.phase));
            // The cosine is positive just while the sine rises, which is when the upper segment
            // swings forward; the max keeps the leg unlifted on the way back.
            float lift = std::max(0.0f, std::cos(kTau * (2 * p + leg.phase)));
            // The first term nearly cancels the upper segment's 12 degrees, so the lower one keeps
            // its slant to within 2 degrees. At full lift NearFront goes from -140 to -124 and
            // FarBack from 140 to 124, which raises the claw by about 0.08.
            return -10 * swing + back * 16 * lift;
        });
    }
    // Four bobs per play, one for each diagonal pair's swing. The 16 keys leave four to a bob;
    // fewer would flatten it.
    walk.TranslateCurve("body", 16, [](float p) { return Vec2{0, 0.025f * std::cos(4 * kTau * p)}; });
    walk.RotateCurve("body", 16, [](float p) { return 2.5f * std::sin(2 * kTau * p); });
    // The max holds the jaw at rest for half of each step; it peaks at -14 degrees, first at p =
    // 0.125.
    walk.RotateCurve("jaw", 16, [](float p) { return -14 * std::max(0.0f, std::sin(2 * kTau * p)); });
    // The added 1.0 radian shifts the tail against the body's tilt. Whole cycles per play keep the
    // loop seamless.
    walk.RotateCurve("tail", 16, [](float p) { return 9 * std::sin(2 * kTau * p + 1.0f); });
    // One blink of 0.12 s per play, open again before the loop restarts.
    walk.Attachment("eye", {{0, "eye"}, {1.15f, "eyeShut"}, {1.27f, "eye"}});
    // Two pulses per play, 0.8 s each like the steps; the last key equals the first so the loop
    // has no jump.
    walk.Tint("spots", {{0, Rgb(0.5f, 1.0f, 0.45f)},
                        {0.4f, Rgb(0.2f, 0.55f, 0.25f)},
                        {0.8f, Rgb(0.5f, 1.0f, 0.45f)},
                        {1.2f, Rgb(0.2f, 0.55f, 0.25f)},
                        {1.6f, Rgb(0.5f, 1.0f, 0.45f)}});
}

}  // namespace ms::art
