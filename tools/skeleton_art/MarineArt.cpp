// The marine: helmet, armoured body with a backpack, two gun arms, legs that run. Faces right with its
// origin between its feet; about 1.6 units tall.
//
// Skins: the scene lights everything from the upper left. "LEFT" is worn while the marine faces right
// (unmirrored): parts lit from the left, the right gun arm in front of the body and the left one behind it.
// "RIGHT" is worn while the skeleton is mirrored (facing left): parts are lit from the right so that after
// the mirror the light still comes from the left, and the left gun arm (the one that aims then) is in front.

#include <cmath>
#include <numbers>
#include <string>

#include "tools/skeleton_art/ArtKit.h"
#include "tools/skeleton_art/Rigs.h"

namespace ms::art {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
const Color kArmour = Rgb(0.36f, 0.52f, 0.27f);
const Color kArmourDark = Rgb(0.25f, 0.37f, 0.2f);
const Color kSuit = Rgb(0.25f, 0.26f, 0.3f);
const Color kMetal = Rgb(0.55f, 0.58f, 0.62f);
const Color kGunMetal = Rgb(0.3f, 0.32f, 0.37f);
const Color kVisor = Rgb(1.0f, 0.62f, 0.12f);
const Color kAccent = Rgb(0.98f, 0.55f, 0.1f);
const Color kGlow = Rgb(0.35f, 0.95f, 1.0f);
// Slots behind the body read as farther away.
const Color kFar = Rgb(0.68f, 0.7f, 0.76f);

Image Helmet(float light) {
    Canvas c(0.40f, 0.38f);
    c.Ball(0.46f, 0.5f, 0.45f, 0.48f, kArmour, light);
    c.Panel(0.42f, 0.58f, 0.98f, 0.98f, 0.35f, kMetal, light);  // jaw guard
    c.Line(0.5f, 0.8f, 0.9f, 0.8f, 2.5f, Scaled(kMetal, 0.55f));
    c.Round(0.5f, 0.26f, 1.0f, 0.56f, 0.45f, Scaled(kVisor, 0.45f));  // visor frame
    c.Round(0.55f, 0.3f, 0.97f, 0.52f, 0.45f, kVisor);
    c.Round(0.62f, 0.33f, 0.92f, 0.39f, 0.5f, Mixed(kVisor, Color::White(), 0.65f));
    c.Ball(0.28f, 0.55f, 0.12f, 0.13f, kMetal, light);  // ear piece
    c.Dot(0.28f, 0.55f, 3.0f, kAccent);
    c.Round(0.18f, 0.04f, 0.62f, 0.13f, 0.5f, kArmourDark);  // crest
    c.Round(0.22f, 0.05f, 0.5f, 0.09f, 0.5f, Mixed(kArmour, Color::White(), 0.3f));
    return c.Finish();
}

Image Torso(float light) {
    Canvas c(0.40f, 0.50f);
    c.Round(0.14f, 0.1f, 0.86f, 1.0f, 0.3f, kSuit);
    c.Panel(0.2f, 0.62f, 0.84f, 0.8f, 0.4f, kMetal, light);
    c.Panel(0.24f, 0.8f, 0.8f, 0.97f, 0.4f, kMetal, light);
    c.Panel(0.0f, 0.0f, 1.0f, 0.64f, 0.3f, kArmour, light);
    c.Line(0.2f, 0.5f, 0.85f, 0.5f, 2.5f, kArmourDark);
    // A chevron on the chest, facing forward.
    const Vec2 chevron[] = {c.P(0.52f, 0.2f), c.P(0.8f, 0.3f), c.P(0.52f, 0.4f)};
    c.image.FillPolygon(chevron, kAccent);
    const Vec2 notch[] = {c.P(0.52f, 0.2f), c.P(0.6f, 0.3f), c.P(0.52f, 0.4f)};
    c.image.FillPolygon(notch, kArmour);
    return c.Finish();
}

Image Backpack(float light) {
    Canvas c(0.17f, 0.36f);
    c.Panel(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, kArmourDark, light);
    c.Round(0.2f, 0.2f, 0.8f, 0.28f, 0.5f, Scaled(kArmourDark, 0.5f));
    c.Round(0.2f, 0.36f, 0.8f, 0.44f, 0.5f, Scaled(kArmourDark, 0.5f));
    c.Panel(0.15f, 0.82f, 0.85f, 1.0f, 0.3f, kGunMetal, light);  // thruster
    c.Dot(0.5f, 0.62f, 4.0f, Rgb(1.0f, 0.25f, 0.2f));
    return c.Finish();
}

Image Belt(float light) {
    Canvas c(0.38f, 0.13f);
    c.Panel(0.0f, 0.0f, 1.0f, 1.0f, 0.4f, kGunMetal, light);
    c.Panel(0.58f, 0.15f, 0.8f, 0.85f, 0.3f, kAccent, light);
    c.Round(0.12f, 0.3f, 0.4f, 0.7f, 0.5f, Scaled(kGunMetal, 0.6f));
    return c.Finish();
}

Image Thigh(float light) {
    Canvas c(0.19f, 0.42f);
    c.Round(0.15f, 0.6f, 0.85f, 1.0f, 0.5f, kSuit);
    c.Panel(0.0f, 0.0f, 1.0f, 0.82f, 0.45f, kArmour, light);
    c.Line(0.25f, 0.62f, 0.75f, 0.62f, 2.5f, kArmourDark);
    return c.Finish();
}

Image Shin(float light) {
    Canvas c(0.17f, 0.42f);
    c.Round(0.12f, 0.0f, 0.8f, 1.0f, 0.5f, kSuit);
    c.Panel(0.22f, 0.12f, 1.0f, 0.92f, 0.4f, kArmour, light);  // shin guard at the front
    c.Ball(0.58f, 0.12f, 0.42f, 0.13f, kMetal, light);         // knee pad
    return c.Finish();
}

Image Boot(float light) {
    Canvas c(0.28f, 0.13f);
    c.Panel(0.08f, 0.0f, 0.7f, 0.78f, 0.4f, kArmourDark, light);
    c.Ball(0.72f, 0.58f, 0.28f, 0.42f, kArmourDark, light);           // toe cap
    c.Round(0.0f, 0.72f, 1.0f, 1.0f, 0.5f, Scaled(kGunMetal, 0.7f));  // sole
    return c.Finish();
}

Image Arm(float light) {
    Canvas c(0.34f, 0.15f);
    c.Round(0.15f, 0.25f, 0.95f, 0.75f, 0.5f, kSuit);
    c.Panel(0.45f, 0.14f, 0.98f, 0.86f, 0.4f, kArmour, light);  // vambrace
    c.Line(0.62f, 0.2f, 0.62f, 0.8f, 2.0f, kArmourDark);
    c.Ball(0.2f, 0.48f, 0.2f, 0.5f, kArmour, light);  // shoulder pad
    c.Round(0.08f, 0.3f, 0.3f, 0.42f, 0.5f, kAccent);
    return c.Finish();
}

// The grip sits at (0.28, 0.6) of the picture, where the hand bone holds it; the barrel runs along the
// row v = 0.38, out to the muzzle at the right edge.
Image Gun(float light) {
    Canvas c(0.46f, 0.17f);
    const Vec2 grip[] = {c.P(0.2f, 0.55f), c.P(0.34f, 0.55f), c.P(0.3f, 1.0f), c.P(0.16f, 1.0f)};
    c.image.FillPolygon(grip, Scaled(kGunMetal, 0.7f));
    c.Panel(0.68f, 0.26f, 0.97f, 0.5f, 0.3f, kMetal, light);    // barrel
    c.Rect(0.93f, 0.2f, 1.0f, 0.56f, Scaled(kGunMetal, 0.8f));  // muzzle
    c.Panel(0.0f, 0.12f, 0.74f, 0.64f, 0.3f, kGunMetal, light);
    c.Round(0.34f, 0.22f, 0.62f, 0.42f, 0.5f, Scaled(kGlow, 0.5f));  // energy cell
    c.Round(0.36f, 0.25f, 0.6f, 0.38f, 0.5f, kGlow);
    c.Line(0.06f, 0.16f, 0.6f, 0.16f, 2.0f, Mixed(kGunMetal, Color::White(), 0.4f));
    return c.Finish();
}

Image Glove(float light) {
    Canvas c(0.1f, 0.1f);
    c.Ball(0.5f, 0.5f, 0.5f, 0.5f, kArmourDark, light);
    return c.Finish();
}

struct Side {
    const char* name;  // "Right" or "Left"
    Vec2 shoulder;     // on the torso bone: along it (up), then towards the back
};
const Side kSides[] = {{"Right", {0.35f, -0.03f}}, {"Left", {0.36f, 0.04f}}};

void Draw(RigWriter& rig) {
    for (auto [skin, light] : {std::pair{"LEFT", -1.0f}, std::pair{"RIGHT", 1.0f}}) {
        std::string s = skin;
        rig.AddPart("helmet-" + s, Helmet(light));
        rig.AddPart("torso-" + s, Torso(light));
        rig.AddPart("backpack-" + s, Backpack(light));
        rig.AddPart("belt-" + s, Belt(light));
        rig.AddPart("thigh-" + s, Thigh(light));
        rig.AddPart("shin-" + s, Shin(light));
        rig.AddPart("boot-" + s, Boot(light));
        rig.AddPart("arm-" + s, Arm(light));
        rig.AddPart("gun-" + s, Gun(light));
        rig.AddPart("glove-" + s, Glove(light));
    }
}

void Rig(RigWriter& rig) {
    rig.Bone("root", "", {0, 0}, 0, 0);
    rig.Bone("hip", "root", {0, 0.82f}, 0, 0);
    rig.Bone("torso", "hip", {0, 0.02f}, 90, 0.42f);
    rig.Bone("head", "torso", {0.42f, 0}, 0, 0.36f);
    for (auto [leg, x] : {std::pair{"Far", -0.04f}, std::pair{"Near", 0.04f}}) {
        std::string l = leg;
        rig.Bone("thigh" + l, "hip", {x, -0.02f}, -90, 0.35f);
        rig.Bone("shin" + l, "thigh" + l, {0.35f, 0}, 0, 0.36f);
        rig.Bone("foot" + l, "shin" + l, {0.36f, 0}, 90, 0.14f);
    }
    // Arm bones are children of the torso, which points up: an arm rotation of 0 points up, -90 forward.
    // The gun lies along the hand bone, which the aiming code keeps at 23.189 degrees from the arm.
    for (const Side& side : kSides) {
        std::string n = side.name;
        rig.Bone("arm" + n, "torso", side.shoulder, -112, 0.27f);
        rig.Bone("hand" + n, "arm" + n, {0.27f, 0}, 23.189f, 0.1f);
        rig.Bone("barrelBack" + n, "hand" + n, {-0.084f, 0.037f}, 0, 0);
        rig.Bone("muzzle" + n, "hand" + n, {0.33f, 0.037f}, 0, 0);
    }

    // Draw order, back to front. Each arm has a slot behind the body and one in front; the skin fills one.
    auto armSlots = [&](const std::string& n, const std::string& depth, Color color) {
        rig.Slot("arm" + n + depth, "arm" + n, "arm", color);
        rig.Slot("gun" + n + depth, "hand" + n, "gun", color);
        rig.Slot("glove" + n + depth, "hand" + n, "glove", color);
    };
    armSlots("Left", "Back", kFar);
    armSlots("Right", "Back", kFar);
    rig.Slot("thighFar", "thighFar", "thigh", kFar);
    rig.Slot("shinFar", "shinFar", "shin", kFar);
    rig.Slot("footFar", "footFar", "boot", kFar);
    rig.Slot("backpack", "torso", "backpack");
    rig.Slot("torso", "torso", "torso");
    rig.Slot("thighNear", "thighNear", "thigh");
    rig.Slot("shinNear", "shinNear", "shin");
    rig.Slot("footNear", "footNear", "boot");
    rig.Slot("belt", "hip", "belt");
    rig.Slot("head", "head", "helmet");
    armSlots("Left", "Front", Color::White());
    armSlots("Right", "Front", Color::White());

    for (const char* skinName : {"LEFT", "RIGHT"}) {
        std::string skin = skinName;
        // Bones that point up carry upright pictures turned by -90 degrees, bones that point down by 90.
        rig.Attach(skin, "head", "helmet", "helmet-" + skin, {0.16f, -0.02f}, -90);
        rig.Attach(skin, "torso", "torso", "torso-" + skin, {0.21f, 0}, -90);
        rig.Attach(skin, "backpack", "backpack", "backpack-" + skin, {0.25f, 0.2f}, -90);
        rig.Attach(skin, "belt", "belt", "belt-" + skin, {0, 0}, 0);
        for (const char* leg : {"Far", "Near"}) {
            std::string l = leg;
            rig.Attach(skin, "thigh" + l, "thigh", "thigh-" + skin, {0.17f, 0}, 90);
            rig.Attach(skin, "shin" + l, "shin", "shin-" + skin, {0.17f, 0}, 90);
            rig.Attach(skin, "foot" + l, "boot", "boot-" + skin, {0.06f, -0.025f}, 0);
        }
        const char* front = skin == "LEFT" ? "Right" : "Left";
        for (const Side& side : kSides) {
            std::string n = side.name;
            std::string depth = n == front ? "Front" : "Back";
            rig.Attach(skin, "arm" + n + depth, "arm", "arm-" + skin, {0.11f, 0}, 0);
            rig.Attach(skin, "gun" + n + depth, "gun", "gun-" + skin, {0.1f, 0.017f}, 0);
            rig.Attach(skin, "glove" + n + depth, "glove", "glove-" + skin, {0, 0}, 0);
        }
    }
}

// Leg swing of a gait: thighs swing by `swing` degrees, a knee bends by up to `bend` while its leg swings
// forward, and the foot stays roughly level.
void Legs(RigWriter::Animation& a, int keys, float swing, float bend, float baseBend) {
    for (auto [leg, offset] : {std::pair{"Near", 0.0f}, std::pair{"Far", 0.5f}}) {
        std::string l = leg;
        auto thigh = [=](float p) { return swing * std::sin(kTau * (p + offset)); };
        auto shin = [=](float p) {
            float forward = std::max(0.0f, std::cos(kTau * (p + offset)));
            return -(baseBend + bend * forward);
        };
        a.RotateCurve("thigh" + l, keys, thigh);
        a.RotateCurve("shin" + l, keys, shin);
        a.RotateCurve("foot" + l, keys, [=](float p) { return -0.7f * (thigh(p) + shin(p)); });
    }
}

void Animate(RigWriter& rig) {
    {
        auto& a = rig.AddAnimation("stand", 2.0f);
        a.RotateCurve("torso", 8, [](float p) { return 1.5f * std::sin(kTau * p); });
        a.RotateCurve("head", 8, [](float p) { return -1.5f * std::sin(kTau * p + 0.6f); });
        a.TranslateCurve("hip", 8, [](float p) { return Vec2{0, -0.006f * (1 - std::cos(kTau * p))}; });
        a.RotateCurve("armRight", 8, [](float p) { return 2.5f * std::sin(kTau * p); });
        a.RotateCurve("armLeft", 8, [](float p) { return 2.5f * std::sin(kTau * p + 1.0f); });
    }
    {
        auto& a = rig.AddAnimation("walk", 1.0f);
        Legs(a, 12, 24, 32, 6);
        a.TranslateCurve("hip", 12, [](float p) { return Vec2{0, 0.016f * std::cos(2 * kTau * p)}; });
        a.RotateCurve("torso", 12, [](float p) { return -4 + 1.5f * std::cos(2 * kTau * p); });
        a.RotateCurve("head", 12, [](float p) { return 3 - 1.5f * std::cos(2 * kTau * p); });
        a.RotateCurve("armRight", 12, [](float p) { return -7 * std::sin(kTau * p); });
        a.RotateCurve("armLeft", 12, [](float p) { return 7 * std::sin(kTau * p); });
    }
    {
        auto& a = rig.AddAnimation("running", 0.6f);
        Legs(a, 12, 40, 62, 10);
        a.TranslateCurve("hip", 12, [](float p) { return Vec2{0, 0.035f * std::cos(2 * kTau * p)}; });
        // The aimed arm hangs off the torso, so the torso's sway is the sway of every shot fired on the
        // run: it is kept under a degree either way, and the arms' running offsets take out its lean.
        a.RotateCurve("torso", 12, [](float p) { return -11 + 0.8f * std::cos(2 * kTau * p); });
        a.RotateCurve("head", 12, [](float p) { return 8 - 2 * std::cos(2 * kTau * p); });
        a.RotateCurve("armRight", 12, [](float p) { return -14 * std::sin(kTau * p); });
        a.RotateCurve("armLeft", 12, [](float p) { return 14 * std::sin(kTau * p); });
    }
    // Falling: legs dangle and the arm that does not aim flails; "padR" is played while the marine faces
    // left (its left arm aims), "padL" while it faces right.
    for (auto [name, flailing] : {std::pair{"padR", "armRight"}, std::pair{"padL", "armLeft"}}) {
        auto& a = rig.AddAnimation(name, 0.6f);
        a.RotateCurve("thighNear", 6, [](float p) { return 28 + 5 * std::sin(kTau * p); });
        a.RotateCurve("shinNear", 6, [](float p) { return -48 + 6 * std::sin(kTau * p); });
        a.RotateCurve("thighFar", 6, [](float p) { return -12 - 5 * std::sin(kTau * p); });
        a.RotateCurve("shinFar", 6, [](float p) { return -28 - 6 * std::sin(kTau * p); });
        a.Rotate("footNear", {{0, 12}});
        a.Rotate("footFar", {{0, 18}});
        // Upright, as the arms' offsets off the run expect: a lean here is the lean of every shot in a fall.
        a.Rotate("torso", {{0, 0}});
        a.RotateCurve(flailing, 6, [](float p) { return 55 + 12 * std::sin(kTau * p); });
    }
    // Jumps, one-shot: crouch, push off, tuck, then the falling pose so that "padL"/"padR" follow smoothly.
    for (auto [name, swinging] : {std::pair{"jump L", "armRight"}, std::pair{"jump R", "armLeft"}}) {
        auto& a = rig.AddAnimation(name, 0.5f);
        a.Translate("hip", {{0, {0, 0}}, {0.1f, {0, -0.09f}}, {0.25f, {0, 0.03f}}, {0.5f, {0, 0}}});
        // The crouch and push-off are in the legs and hip; the torso dips a degree at most, so that
        // shots fired in the jump keep their line.
        a.Rotate("torso", {{0, 0}, {0.1f, -1}, {0.25f, -0.5f}, {0.5f, 0}});
        a.Rotate("thighNear", {{0, 0}, {0.1f, 38}, {0.25f, -6}, {0.4f, 50}, {0.5f, 28}});
        a.Rotate("shinNear", {{0, 0}, {0.1f, -72}, {0.25f, -4}, {0.4f, -82}, {0.5f, -48}});
        a.Rotate("footNear", {{0, 0}, {0.1f, 34}, {0.25f, 8}, {0.5f, 12}});
        a.Rotate("thighFar", {{0, 0}, {0.1f, 30}, {0.25f, -10}, {0.4f, 22}, {0.5f, -12}});
        a.Rotate("shinFar", {{0, 0}, {0.1f, -64}, {0.25f, -6}, {0.4f, -58}, {0.5f, -28}});
        a.Rotate("footFar", {{0, 0}, {0.1f, 34}, {0.25f, 10}, {0.5f, 18}});
        a.Rotate(swinging, {{0, 0}, {0.1f, -20}, {0.3f, 60}, {0.5f, 55}});
    }
}

}  // namespace

void BuildMarine(RigWriter& rig) {
    Draw(rig);
    Rig(rig);
    Animate(rig);
}

}  // namespace ms::art
