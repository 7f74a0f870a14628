#pragma once
// A live pose built from shared SkeletonData: bones, slots, the current skin and the world transforms.
// The skeleton's space has its origin at the root; `scaleX` -1 mirrors the whole skeleton horizontally.
// Bones and slots are allocated once; pointers to them stay valid for the skeleton's lifetime.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/skeletal/Bone.h"
#include "platform/skeletal/SkeletonData.h"
#include "platform/skeletal/Slot.h"

namespace ms {

class Skeleton {
public:
    /// The setup pose, wearing the data's initial skin.
    explicit Skeleton(std::shared_ptr<SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<SkeletonData>& sharedData() const { return data_; }

    std::span<Bone> bones() { return bones_; }
    std::span<const Bone> bones() const { return bones_; }
    std::span<Slot> slots() { return slots_; }
    std::span<const Slot> slots() const { return slots_; }
    /// nullptr when no bone or slot has that name.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    /// The skin worn, nullptr for none; its name, "" for none.
    const Skin* skin() const { return skin_; }
    const std::string& skinName() const;
    /// Wears the named skin and re-resolves every slot's attachment through it; an unknown name changes
    /// nothing and returns false. An empty name takes the skin off.
    bool SetSkin(std::string_view name);
    /// Shows the named attachment in a slot (resolved through the skin); -1 shows nothing.
    void SetAttachment(Slot& slot, int attachmentName);

    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    void SetBonesToSetupPose();
    /// Colours and attachments back to the setup pose, attachments resolved through the current skin.
    void SetSlotsToSetupPose();

    /// Computes every bone's world transform from the local poses, parents first.
    void UpdateWorldTransform();

    float scaleX = 1.0f;  ///< horizontal scale of the whole skeleton; -1 mirrors it
    float scaleY = 1.0f;
    Color color;  ///< multiplies every slot's colour

private:
    const RegionAttachment* Resolve(int slot, int attachmentName) const;

    std::shared_ptr<SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    const Skin* defaultSkin_ = nullptr;
};

}  // namespace ms
