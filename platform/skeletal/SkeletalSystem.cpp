#include "platform/skeletal/SkeletalSystem.h"

#include <algorithm>

#include "platform/skeletal/BoneFollower.h"
#include "platform/skeletal/SkeletalAnimation.h"

namespace ms {

void SkeletalSystem::Animate(float dt) {
    // By index: a handler of a skeleton's event may create another skeleton, which registers at the end.
    for (size_t i = 0; i < animations_.size(); ++i)
        if (animations_[i]->IsActiveAndEnabled()) animations_[i]->Advance(dt);
    for (size_t i = 0; i < followers_.size(); ++i)
        if (followers_[i]->IsActiveAndEnabled()) followers_[i]->Follow();
}

void SkeletalSystem::Remove(SkeletalAnimation& animation) { std::erase(animations_, &animation); }

void SkeletalSystem::Remove(BoneFollower& follower) { std::erase(followers_, &follower); }

}  // namespace ms
