#pragma once
// A named set of keyed timelines that pose a skeleton at a time. Bone keys are relative to the setup pose
// (rotation and translation added to it, scale multiplied with it); slot keys are absolute. Between two keys
// values run linearly unless the earlier key is stepped; before the first key the first value holds.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ms {

class Skeleton;

template <class V>
struct TimelineKey {
    float time = 0.0f;  ///< seconds from the animation's start; ascending within a timeline
    V value{};
    bool stepped = false;  ///< hold this value until the next key instead of running towards it
};

template <class V>
struct Timeline {
    int target = 0;  ///< bone index for bone timelines, slot index for slot timelines
    std::vector<TimelineKey<V>> keys;
};

/// Attachment keys hold an attachment name id (SkeletonData::attachmentNames), -1 to show nothing.
struct AttachmentKey {
    float time = 0.0f;
    int attachment = -1;
};
struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

class Animation {
public:
    enum Property { Rotate = 0, Translate = 1, Scale = 2 };  ///< offsets of a bone's properties
    enum SlotProperty { Attachment = 0, Tint = 1 };          ///< offsets of a slot's properties

    std::string name;
    float duration = 0.0f;  ///< seconds; a looping entry starts over after this long

    std::vector<Timeline<float>> rotations;
    std::vector<Timeline<Vec2>> translations;
    std::vector<Timeline<Vec2>> scales;
    std::vector<AttachmentTimeline> attachments;
    std::vector<Timeline<Color>> colors;

    /// Fills the table of keyed properties; called once after the timelines are complete.
    void IndexProperties(int boneCount, int slotCount);
    bool Keys(int property) const {
        return property >= 0 && property < static_cast<int>(keyed_.size()) && keyed_[static_cast<size_t>(property)];
    }

    /// Poses `skeleton` at `time` (seconds into the animation, already wrapped or clamped), blending each keyed
    /// value over the current pose by `alpha` in [0, 1]. With `fadingInto` set, properties that animation keys
    /// are set fully (it blends over them next) and attachments it keys are left to it.
    void Apply(Skeleton& skeleton, float time, float alpha, const Animation* fadingInto = nullptr) const;

private:
    /// Timelines whose keys fall at the same times (a walk keys every bone on the same beats) share one
    /// search for the key at a time: by timeline, the index of its list of key times in keyTimes_.
    std::vector<std::vector<float>> keyTimes_;
    std::vector<int> rotationTimes_, translationTimes_, scaleTimes_, colorTimes_;
    std::vector<bool> keyed_;  ///< by property id: bone * 3 + Property, then boneCount * 3 + slot * 2 + SlotProperty
    int boneCount_ = 0;
};

}  // namespace ms
