#include "platform/skeletal/SkeletalSystem.h"

#include <algorithm>

#include "platform/skeletal/BoneFollower.h"
#include "platform/skeletal/PoseReach.h"
#include "platform/skeletal/SkeletalAnimation.h"

namespace ms {

void SkeletalSystem::Animate(float dt) {
    // By index: a handler of a skeleton's event may create another skeleton, which registers at the end.
    for (size_t i = 0; i < animations_.size(); ++i)
        if (animations_[i]->IsActiveAndEnabled()) animations_[i]->Advance(dt);
    for (size_t i = 0; i < followers_.size(); ++i)
        if (followers_[i]->IsActiveAndEnabled()) followers_[i]->Follow();
}

std::shared_ptr<const PoseReach> SkeletalSystem::ReachOf(const std::shared_ptr<SkeletonData>& data) {
    if (!data) return nullptr;
    // Data that is gone (a reloaded file) drops out; its pointer may be reused by new data.
    std::erase_if(reaches_, [](const Reach& r) { return r.data.expired(); });
    for (const Reach& r : reaches_)
        if (r.data.lock() == data) return r.reach;
    reaches_.push_back({data, std::make_shared<const PoseReach>(*data)});
    return reaches_.back().reach;
}

void SkeletalSystem::Remove(SkeletalAnimation& animation) { std::erase(animations_, &animation); }

void SkeletalSystem::Remove(BoneFollower& follower) { std::erase(followers_, &follower); }

}  // namespace ms
