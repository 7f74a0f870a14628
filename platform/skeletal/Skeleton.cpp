/*
 * Keeps one live pose over shared skeleton data. Local bone values and slot attachments are set
 * from the setup pose or by callers, and UpdateWorldTransform then turns the local values into
 * world matrices, so it has to run again after any bone or scale change. Slots remember an
 * attachment's id as well as the attachment found for it, which lets a change of skin look it up
 * again.
 */
#include "platform/skeletal/Skeleton.h"

#include <cmath>

namespace ms {

Skeleton::Skeleton(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Points into the shared data, which data_ keeps alive as long as this skeleton.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].bone = data_->slots[i].bone;
    }
    // Both skins must be set before SetToSetupPose, which resolves the slots' attachments through
    // them.
    defaultSkin_ = data_->FindSkin("default");
    skin_ = data_->initialSkin.empty() ? nullptr : data_->FindSkin(data_->initialSkin);
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

const std::string& Skeleton::skinName() const {
    static const std::string none;
    return skin_ ? skin_->name : none;
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* next = nullptr;
    if (!name.empty()) {
        next = data_->FindSkin(name);
        if (!next) return false;
    }
    skin_ = next;
    for (Slot& slot : slots_) slot.attachment = Resolve(slot.data->index, slot.attachmentName);
    return true;
}

void Skeleton::SetAttachment(Slot& slot, int attachmentName) {
    slot.attachmentName = attachmentName;
    slot.attachment = Resolve(slot.data->index, attachmentName);
}

const RegionAttachment* Skeleton::Resolve(int slot, int attachmentName) const {
    // A negative id means the slot is empty, so not even the default skin is asked.
    if (attachmentName < 0) return nullptr;
    if (skin_)
        if (const RegionAttachment* found = skin_->Find(slot, attachmentName)) return found;
    return defaultSkin_ ? defaultSkin_->Find(slot, attachmentName) : nullptr;
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& slot : slots_) {
        slot.color = slot.data->color;
        SetAttachment(slot, slot.data->attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    // Parents always precede their children in the data, so one pass in index order is enough.
    for (Bone& bone : bones_) {
        float radians = bone.rotation * kDegToRad;
        float cs = std::cos(radians);
        float sn = std::sin(radians);
        float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
        float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        if (bone.parent < 0) {
            // The skeleton's scale enters at the roots alone and reaches children through the
            // parent's matrix. With scaleX -1, an unrotated root at 0 has a = -1, and its child at
            // x 5 lands at worldX -5.
            bone.a = la * scaleX;
            bone.b = lb * scaleX;
            bone.c = lc * scaleY;
            bone.d = ld * scaleY;
            bone.worldX = bone.x * scaleX;
            bone.worldY = bone.y * scaleY;
        } else {
            const Bone& p = bones_[static_cast<size_t>(bone.parent)];
            bone.a = p.a * la + p.b * lc;
            bone.b = p.a * lb + p.b * ld;
            bone.c = p.c * la + p.d * lc;
            bone.d = p.c * lb + p.d * ld;
            bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
            bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        }
    }
}

}  // namespace ms
