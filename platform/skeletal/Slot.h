#pragma once
// One slot of a live skeleton: the attachment it shows (resolved through the skeleton's skin) and its tint.

#include "platform/core/Math.h"
#include "platform/skeletal/SkeletonData.h"

namespace ms {

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color color;
    int attachmentName = -1;                       ///< id into SkeletonData::attachmentNames, -1 for none
    const RegionAttachment* attachment = nullptr;  ///< what the skin gives for that name; nullptr draws nothing

    const std::string& name() const { return data->name; }
};

}  // namespace ms
