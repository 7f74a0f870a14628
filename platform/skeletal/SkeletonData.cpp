/*
 * Looks up the parts of a skeleton by name with a linear search, where the first match wins and a
 * miss gives -1 or nullptr.
 */
#include "platform/skeletal/SkeletonData.h"

namespace ms {

namespace {
template <class List>
int IndexByName(const List& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SkeletonData::FindBone(std::string_view boneName) const { return IndexByName(bones, boneName); }

int SkeletonData::FindSlot(std::string_view slotName) const { return IndexByName(slots, slotName); }

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    int i = IndexByName(skins, skinName);
    // Points into the skins vector, so the pointer holds only while that vector is neither changed
    // nor destroyed; FindAnimation's result depends on its vector in the same way.
    return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    int i = IndexByName(animations, animationName);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

int SkeletonData::FindAttachmentName(std::string_view attachmentName) const {
    for (size_t i = 0; i < attachmentNames.size(); ++i)
        if (attachmentNames[i] == attachmentName) return static_cast<int>(i);
    return -1;
}

}  // namespace ms
