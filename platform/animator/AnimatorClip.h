#pragma once
// What one state of an animation controller plays: keyed tracks of the local position, Euler rotation
// (degrees) and scale of a transform, and a sequence of sprite frames, for a target found by its path
// below the controller's entity ("" is the entity itself). Keys are interpolated linearly; before the
// first key the first holds, after the last the last. Without `loop` the clip holds its last pose.

#include <string>
#include <vector>

#include "platform/core/FieldError.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Sprite.h"

namespace ms {

class Transform;

struct AnimatorKey {
    float time = 0.0f;  ///< seconds from the start of the clip
    Vec3 value{};

    void Fields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
    }
};

struct AnimatorClip {
    std::string target;  ///< path of a child below the controller's entity; "" for the entity itself
    bool loop = false;
    std::vector<AnimatorKey> positionKeys;
    std::vector<AnimatorKey> rotationKeys;
    std::vector<AnimatorKey> scaleKeys;
    std::vector<Asset<Sprite>> spriteFrames;
    float framesPerSecond = 12.0f;

    /// The longest track in seconds (the frames over their rate for sprites); 0 for an empty clip.
    float Duration() const;
    /// Writes the pose at `time` seconds (wrapped when looping, held at the end otherwise) into the
    /// target's transform and, for sprite frames, its sprite renderer.
    void Apply(Transform& target, float time) const;
    /// The first problem with the clip's data (field "positionKeys[2].time" and what is wrong), or an
    /// empty field and problem when it is sound.
    FieldError Check() const;

    void Fields(FieldVisitor& v);
};

/// The value of a track at `time`: linear between keys, the first before them and the last after them.
Vec3 SampleKeys(const std::vector<AnimatorKey>& keys, float time);

}  // namespace ms
