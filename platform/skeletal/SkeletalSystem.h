#pragma once
// The engine module that advances every skeletal animation in the Animate step of the frame, then moves the
// bone followers. Components register themselves when created and leave when destroyed.

#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"

namespace ms {

class BoneFollower;
class PoseReach;
class SkeletalAnimation;
struct SkeletonData;

class SkeletalSystem final : public Subsystem {
public:
    using Subsystem::Subsystem;

    void Animate(float dt) override;

    void Add(SkeletalAnimation& animation) { animations_.push_back(&animation); }
    void Remove(SkeletalAnimation& animation);
    void Add(BoneFollower& follower) { followers_.push_back(&follower); }
    void Remove(BoneFollower& follower);
    size_t animationCount() const { return animations_.size(); }

    /// The reach bounds of a skeleton data, made on first request and shared by its skeletons.
    std::shared_ptr<const PoseReach> ReachOf(const std::shared_ptr<SkeletonData>& data);

private:
    struct Reach {
        std::weak_ptr<SkeletonData> data;
        std::shared_ptr<const PoseReach> reach;
    };
    std::vector<Reach> reaches_;
    std::vector<SkeletalAnimation*> animations_;
    std::vector<BoneFollower*> followers_;
};

}  // namespace ms
