#include "tools/bodyparts_art/Rig.h"

#include <algorithm>
#include <cmath>

namespace ms::bpart {

namespace {

struct Facing {
    Vec2 forward;  // ground plane: x right, y away from the viewer
    Vec2 right;
    const char* view;
    bool flip;
};

Facing FacingOf(Direction8 d) {
    static const char* const views[] = {"Side", "BackSide",  "Back",  "BackSide",
                                        "Side", "FrontSide", "Front", "FrontSide"};
    static const bool flips[] = {false, false, false, true, true, true, false, false};
    int i = static_cast<int>(d);
    float a = static_cast<float>(i) * 45.0f * kDegToRad;
    Vec2 f{std::cos(a), std::sin(a)};
    if (std::abs(f.x) < 1e-6f) f.x = 0.0f;
    if (std::abs(f.y) < 1e-6f) f.y = 0.0f;
    return {f, {f.y, -f.x}, views[i], flips[i]};
}

struct Space {
    Facing facing;
    float lift;
    Vec2 Ground(Vec3 p) const { return facing.forward * p.x + facing.right * p.y; }
    Vec2 Screen(Vec3 p) const {
        Vec2 g = Ground(p);
        return {g.x, g.y * kDepth + p.z + lift};
    }
    /// Nearer the viewer (lower ground depth) draws later; `bias` orders parts at the same depth.
    int Order(Vec3 p, int bias) const { return static_cast<int>(std::lround(-Ground(p).y * 10.0f)) + bias; }
    /// Parts nearer the viewer look a little bigger: a punch at the viewer reads as one.
    float Near(Vec3 p) const { return std::clamp(1.0f - Ground(p).y * 0.045f, 0.8f, 1.45f); }
    /// A screen rotation for a forward tilt: tilting forward turns a right-facing part clockwise.
    float Tilt(float degrees) const { return -degrees * facing.forward.x; }
};

Placed Foot(const Space& s, const std::string& name, Vec3 p, float pitch, float scale) {
    Placed out;
    out.part = name;
    out.pos = s.Screen(p);
    out.order = s.Order(p, 0);
    const Facing& f = s.facing;
    bool frontal = std::abs(f.forward.x) < 0.01f;
    if (frontal) {
        out.rect = "Foot_Front";
        out.flipY = false;
    } else {
        out.rect = "Foot_Side";
        out.flipX = f.forward.x < 0.0f;
        float screenAngle = std::atan2(f.forward.y * kDepth, f.forward.x) * kRadToDeg;
        out.rot = (out.flipX ? screenAngle - 180.0f : screenAngle) + (out.flipX ? -pitch : pitch);
    }
    if (frontal && pitch != 0.0f) scale *= 1.0f + std::abs(pitch) / 180.0f;  // a raised sole shows more of itself
    scale *= s.Near(p);
    out.scale = {scale, scale};
    return out;
}

}  // namespace

std::string DirectionalName(const std::string& type, Direction8 d) {
    return type + "_" + std::string(DirectionName(d));
}

FrameData BodyFrame(const Pose& pose, Direction8 d) {
    Space s{FacingOf(d), pose.lift};
    FrameData frame;
    const Facing& f = s.facing;

    Placed shadow;
    shadow.part = "Shadow";
    shadow.rect = "Shadow";
    shadow.pos = {0.0f, 0.0f};
    shadow.order = -10000;
    shadow.scale = pose.shadowScale;
    frame.parts.push_back(shadow);

    frame.parts.push_back(Foot(s, "FootL", pose.footL, pose.footLPitch, pose.footLScale));
    frame.parts.push_back(Foot(s, "FootR", pose.footR, pose.footRPitch, pose.footRScale));

    Vec3 bodyAt{pose.lean, pose.side, 4.3f + pose.bob};
    Placed body;
    body.part = "Body";
    body.rect = std::string("Body_") + f.view;
    body.flipX = f.flip;
    body.pos = s.Screen(bodyAt);
    body.rot = s.Tilt(pose.bodyTilt);
    body.order = s.Order(bodyAt, 2);
    frame.parts.push_back(body);

    Vec3 headAt{pose.lean * 1.5f + pose.headNod, pose.side * 1.3f, 8.6f + pose.bob * 1.15f};
    Placed head;
    head.part = "Head";
    head.rect = std::string("Head_") + f.view;
    head.flipX = f.flip;
    head.pos = s.Screen(headAt);
    head.rot = s.Tilt(pose.headTilt + pose.bodyTilt * 0.5f);
    // The head sits over the body at any depth: it is drawn above, not beside.
    head.order = s.Order(bodyAt, 4);
    frame.parts.push_back(head);

    auto hand = [&](const char* name, Vec3 p, float scale) {
        Placed h;
        h.part = name;
        h.rect = "Hand";
        h.pos = s.Screen(p);
        h.order = s.Order(p, 6);
        h.scale = Vec2{scale, scale} * s.Near(p);
        frame.parts.push_back(h);
    };
    hand("HandL", pose.handL, pose.handLScale);
    hand("HandR", pose.handR, pose.handRScale);

    if (pose.sword) {
        // The blade's direction in body space, then on screen; its length shows how much it points at the
        // viewer. The grip sits 3 units behind the sprite's centre.
        float around = pose.swordAround * kDegToRad, up = pose.swordUp * kDegToRad;
        Vec3 u{std::cos(around) * std::cos(up), std::sin(around) * std::cos(up), std::sin(up)};
        Vec2 grip = s.Screen(pose.handR);
        Vec2 ug = s.Ground(u);
        Vec2 screen{ug.x, ug.y * kDepth + u.z};
        float length = std::max(0.3f, screen.Length());
        Vec2 dir = screen.Normalized();
        if (dir == Vec2{}) dir = {1.0f, 0.0f};
        Placed sword;
        sword.part = "Weapon";
        sword.rect = "Sword";
        sword.pos = grip + dir * (3.0f * length);
        sword.rot = std::atan2(dir.y, dir.x) * kRadToDeg;
        sword.flipY = dir.x < 0.0f;  // the edge's highlight stays on the upper side
        sword.scale = {length, 1.0f};
        Vec3 middle = pose.handR + u * 3.0f;
        sword.order = s.Order(middle, 5);
        frame.parts.push_back(sword);
    }
    return frame;
}

}  // namespace ms::bpart
