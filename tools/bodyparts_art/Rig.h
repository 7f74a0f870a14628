#pragma once
// The characters are posed as if in 3D and then drawn top-down: a body-space point is (forward, right,
// height) in world units; the ground plane is seen at a slant, so screen x is ground x and screen y is
// kDepth times the ground's depth (away from the viewer) plus the height. Nearer parts are drawn over
// farther ones, which makes one pose serve all eight facings.

#include <optional>
#include <string>
#include <vector>

#include "platform/bodyparts/Direction.h"
#include "platform/core/Math.h"

namespace ms::bpart {

inline constexpr float kDepth = 0.45f;

/// One body part placed in one frame of the data.
struct Placed {
    std::string part;
    Vec2 pos;
    float rot = 0.0f;
    std::string rect;
    Vec2 size;  ///< (0, 0): the rectangle's own size times `scale`
    Vec2 scale{1.0f, 1.0f};
    int order = 0;
    bool flipX = false;
    bool flipY = false;
    bool hidden = false;
};

struct FrameData {
    std::vector<Placed> parts;
    std::vector<std::string> triggers;
};

struct AnimationData {
    std::string name;
    float fps = 10.0f;
    bool loop = true;
    std::optional<Vec2> pivot;
    std::vector<FrameData> frames;
};

/// A whole-body pose in body space. Points are (forward, right, height).
struct Pose {
    float lean = 0.0f;      ///< the body's forward offset
    float bob = 0.0f;       ///< the body's and head's rise
    float bodyTilt = 0.0f;  ///< degrees forward
    float headNod = 0.0f;   ///< extra forward offset of the head
    float headTilt = 0.0f;  ///< degrees forward
    float side = 0.0f;      ///< the body's sideways sway
    float lift = 0.0f;      ///< everything but the shadow rises (jumps, flight)
    Vec3 handL{0.4f, -2.8f, 3.8f};
    Vec3 handR{0.4f, 2.8f, 3.8f};
    Vec3 footL{0.0f, -1.35f, 0.75f};
    Vec3 footR{0.0f, 1.35f, 0.75f};
    float footLPitch = 0.0f;  ///< degrees, toe up
    float footRPitch = 0.0f;
    float handLScale = 1.0f;
    float handRScale = 1.0f;
    float footLScale = 1.0f;
    float footRScale = 1.0f;
    Vec2 shadowScale{1.0f, 1.0f};
    /// A sword in both hands: its grip at the right hand, pointing along (around, up) angles in degrees:
    /// `swordAround` 0 is forward, positive towards the right side; `swordUp` lifts it.
    bool sword = false;
    float swordAround = 0.0f;
    float swordUp = 0.0f;
};

/// The frame of a pose seen facing `d`.
FrameData BodyFrame(const Pose& pose, Direction8 d);

/// The data name of a directional animation of a type ("dBareHands_Walk" facing Down:
/// "dBareHands_Walk_Down").
std::string DirectionalName(const std::string& type, Direction8 d);

}  // namespace ms::bpart
