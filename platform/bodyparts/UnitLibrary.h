#pragma once
// The kit's animation data, read-only once loaded: the sprite sheet's named rectangles, the body-part
// names, single animations (frames at a rate, each placing, turning, sizing and ordering body parts, with
// named triggers) and animation types (a name and one single animation per direction). Skeletons keep the
// library alive while they point into it. Positions are in the unit's local space, world units, y up.

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bodyparts/Direction.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {

/// Thrown when code asks for an animation, a type or a body part that the data lacks. It is a missing
/// reference: the dispatcher reports it and the frame goes on.
class MissingAnimation : public MissingReference {
public:
    using MissingReference::MissingReference;
};

/// A named rectangle of the sprite sheet, as texture coordinates (v downwards, as in the picture).
struct SheetRect {
    std::string name;
    Vec2 uvMin;      ///< top-left corner
    Vec2 uvMax;      ///< bottom-right corner
    Vec2 worldSize;  ///< its size at the sheet's pixels per unit
};

/// One body part in one frame.
struct PartPose {
    bool present = false;   ///< false: the frame leaves this part out (not drawn, position (0, 0))
    bool hidden = false;    ///< placed but not drawn (a muzzle flash between shots)
    Vec2 position;          ///< centre of the quad
    float rotation = 0.0f;  ///< degrees, counter-clockwise
    Vec2 size;              ///< world units
    int order = 0;          ///< drawing order: higher on top; ties keep the library's part order
    int rect = -1;          ///< index into UnitLibrary::rects
    bool flipX = false;
    bool flipY = false;
};

struct AnimationFrame {
    std::vector<PartPose> poses;        ///< one per entry of SingleAnimation::parts
    std::vector<std::string> triggers;  ///< raised when the frame is reached ("HIT")
};

struct SingleAnimation {
    std::string name;
    float framesPerSecond = 10.0f;
    bool loop = true;
    /// The point that aimed body parts turn about (composite weapons), local space.
    Vec2 pivot;
    std::vector<AnimationFrame> frames;
    /// The body parts this animation poses (library part indices, ascending).
    std::vector<int> parts;
    /// For every library part, its entry in `parts`, or -1.
    std::vector<int> slotOfPart;

    float duration() const { return static_cast<float>(frames.size()) / framesPerSecond; }
    /// The pose of a library part in a frame; nullptr when the animation does not pose that part.
    const PartPose* Pose(size_t frame, int part) const {
        if (part < 0 || static_cast<size_t>(part) >= slotOfPart.size() || frame >= frames.size()) return nullptr;
        int slot = slotOfPart[static_cast<size_t>(part)];
        return slot < 0 ? nullptr : &frames[frame].poses[static_cast<size_t>(slot)];
    }
    bool Poses(int part) const { return Pose(0, part) != nullptr; }
};

struct AnimationType {
    std::string name;
    std::array<const SingleAnimation*, kDirectionCount> directions{};

    const SingleAnimation& Get(Direction8 d) const { return *directions[static_cast<size_t>(d)]; }
};

class UnitLibrary {
public:
    std::string name;  ///< the file it was read from, for messages
    int sheetWidth = 0;
    int sheetHeight = 0;
    float pixelsPerUnit = 16.0f;
    std::vector<SheetRect> rects;
    std::vector<std::string> parts;
    std::vector<std::unique_ptr<SingleAnimation>> animations;  ///< stable addresses: skeletons point in
    std::vector<std::unique_ptr<AnimationType>> types;

    int FindRect(std::string_view rectName) const;
    /// The library index of a body part, or -1.
    int FindPart(std::string_view partName) const;
    const SingleAnimation* FindAnimation(std::string_view animationName) const;
    const AnimationType* FindType(std::string_view typeName) const;

    /// Like the Find functions, but a missing name throws MissingAnimation naming it and the file.
    int Part(std::string_view partName) const;
    const SingleAnimation& Animation(std::string_view animationName) const;
    const AnimationType& Type(std::string_view typeName) const;

    /// Fills the name indexes; the loader calls it once everything is read.
    void Index();

private:
    std::map<std::string, int, std::less<>> rectIndex_, partIndex_, animationIndex_, typeIndex_;
};

}  // namespace ms
