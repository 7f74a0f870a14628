#include "platform/skeletal/SkeletonDemo.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/skeletal/SkeletalAnimation.h"

namespace ms {

namespace {
// The gun lies along the hand bone, which stays at this angle from the arm (the game's aiming code sets
// the same); an arm at -90 - kHand points the gun straight ahead.
constexpr float kHand = 23.189f;
}  // namespace

void SkeletonDemo::Fields(FieldVisitor& v) {
    v.Field("skeletonAnimation", skeletonAnimation);
    v.Field("animations", animations);
    v.Field("interval", interval);
    v.Field("turnEvery", turnEvery);
    v.Field("aimSweep", aimSweep);
    if (!v.IsReading()) {
        v.Field("index", index_);
        v.Field("facingRight", facingRight_);
    }
}

void SkeletonDemo::Start() {
    SkeletalAnimation& animation = *skeletonAnimation;
    animation.updateLocal.Subscribe(*this, [this](SkeletalAnimation* a, const NoArgs&) { Aim(*a); });
    Play(0);
}

void SkeletonDemo::Update() {
    SkeletalAnimation& animation = *skeletonAnimation;
    // As in the game: every frame starts from the setup pose, so bones one animation moved and the next
    // does not key are not left where the last one put them.
    animation.skeleton().SetToSetupPose();
    time_ += engine().time().deltaTime();
    if (time_ >= interval && !animations.empty()) {
        time_ = 0.0f;
        Play((index_ + 1) % static_cast<int>(animations.size()));
    }
}

void SkeletonDemo::Play(int index) {
    if (animations.empty()) return;
    index_ = index;
    SkeletalAnimation& animation = *skeletonAnimation;
    if (turnEvery > 0 && index > 0 && index % turnEvery == 0) facingRight_ = !facingRight_;
    if (index == 0) facingRight_ = true;
    Skeleton& skeleton = animation.skeleton();
    skeleton.SetSkin(facingRight_ ? "LEFT" : "RIGHT");
    skeleton.scaleX = facingRight_ ? 1.0f : -1.0f;

    const std::string& name = animations[static_cast<size_t>(index)];
    bool jump = name.starts_with("jump");
    TrackEntry* entry = animation.state().SetAnimation(0, name, !jump);
    if (!entry) {
        engine().log().Write("SkeletonDemo: no animation \"" + name + "\"");
        return;
    }
    if (jump) {
        // Jumps are one-shots played fast; when one ends the pose settles back to the setup pose.
        entry->timeScale = 2.0f;
        entry->onComplete = [this](TrackEntry&) {
            if (SkeletalAnimation* a = skeletonAnimation.Get()) a->skeleton().SetToSetupPose();
        };
    }
    engine().log().Write("Skeletons: " + name + " (skin " + skeleton.skinName() + ")");
}

void SkeletonDemo::Aim(SkeletalAnimation& animation) {
    Skeleton& skeleton = animation.skeleton();
    Bone* arm = skeleton.FindBone(facingRight_ ? "armRight" : "armLeft");
    Bone* hand = skeleton.FindBone(facingRight_ ? "handRight" : "handLeft");
    if (!arm || !hand) return;
    float t = engine().time().time();
    arm->rotation = -90.0f - kHand + aimSweep * std::sin(t * 1.7f);
    hand->rotation = kHand;
}

}  // namespace ms
