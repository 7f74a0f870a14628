#pragma once
// Moves its entity to a bone of a skeletal animation every frame, right after the skeletons have been posed:
// the bone's world position and (with `followBoneRotation`) the direction of its x axis as the rotation about
// z. It also hands out the bone, so a behaviour can set the bone's local rotation.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/core/SubsystemLink.h"
#include "platform/skeletal/Bone.h"

namespace ms {

class SkeletalAnimation;
class SkeletalSystem;

class BoneFollower : public Component {
public:
    /// The skeleton followed; when empty, the nearest one on this entity's parents.
    Ref<SkeletalAnimation> skeletonAnimation;
    std::string boneName;
    bool followBoneRotation = true;

    /// The followed bone; throws MissingReference when there is no skeleton or no bone of that name.
    Bone& bone();
    /// The followed bone, or nullptr.
    Bone* FindBone();
    /// The skeleton followed (set or found on the parents), or nullptr.
    SkeletalAnimation* skeleton() const;

    /// Moves the entity to the bone. Called by the skeletal subsystem after every skeleton has advanced.
    void Follow();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    Bone* bone_ = nullptr;
    const SkeletalAnimation* resolvedFor_ = nullptr;
    int resolvedBuild_ = -1;
    std::string resolvedName_;
    SubsystemLink<SkeletalSystem> system_;
    bool reported_ = false;
};

}  // namespace ms
