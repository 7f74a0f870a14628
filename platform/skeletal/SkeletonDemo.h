#pragma once
// The behaviour of the "Skeletons" demo scene: plays a skeleton's animations one after another, turns it
// around (skin "LEFT" facing right, skin "RIGHT" mirrored) every few of them, and in the skeleton's
// local-update event sweeps the facing gun arm up and down, as the aiming code of the game does.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"

namespace ms {

class SkeletalAnimation;

class SkeletonDemo : public Behaviour {
public:
    Ref<SkeletalAnimation> skeletonAnimation;
    std::vector<std::string> animations{"stand", "walk",    "running", "jump R", "padL",
                                        "stand", "running", "jump L",  "padR"};
    float interval = 1.5f;   ///< seconds per animation
    int turnEvery = 5;       ///< animations between turns
    float aimSweep = 30.0f;  ///< degrees either way the facing arm sweeps

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void Play(int index);
    void Aim(SkeletalAnimation& animation);

    int index_ = 0;
    float time_ = 0.0f;
    bool facingRight_ = true;
};

}  // namespace ms
