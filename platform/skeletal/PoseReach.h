#pragma once
// How far from its origin a skeleton's attachments can reach while animations pose it at full weight: a
// bound that holds at every time of those animations, so that a skeleton whose pose waits to be applied
// still has a box for the cameras without being posed. Made once per skeleton data.

#include <span>
#include <vector>

#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/SkeletonData.h"

namespace ms {

class Skeleton;

class PoseReach {
public:
    explicit PoseReach(const SkeletonData& data);

    /// A distance from the skeleton's origin that no corner of any attachment passes once `playing` is
    /// applied at full weight, at any of its animations' times; the bones and values they do not key keep
    /// what `skeleton` has now. Infinite when the data gives no bound.
    float Bound(const Skeleton& skeleton, std::span<const PosedAnimation> playing) const;

private:
    /// By bone, the largest length of the local translation and the largest |scale| over an animation's
    /// keys; below 0 for a bone the animation does not key.
    struct Keyed {
        const Animation* animation = nullptr;
        std::vector<float> translation;
        std::vector<float> scale;
    };
    const Keyed* Find(const Animation* animation) const;

    std::vector<Keyed> animations_;
    std::vector<float> slotReach_;  ///< by slot: the farthest corner of any attachment a skin puts there
};

}  // namespace ms
