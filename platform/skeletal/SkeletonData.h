#pragma once
// The shared, read-only description of a skeleton: bones, slots, skins with their region attachments,
// animations and the atlas they draw from. Loaded once per file (SkeletonLoader) and shared by every
// Skeleton and AnimationState built from it; only `defaultMix` may change at run time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/skeletal/Animation.h"

namespace ms {

/// A bone's setup pose, relative to its parent. Lengths and positions in world units, angles in degrees.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  ///< index of the parent bone, always lower than `index`; -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;
};

/// A slot holds at most one attachment on a bone; slots are drawn in index order, the first at the back.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    int attachment = -1;  ///< setup attachment: an id into SkeletonData::attachmentNames, -1 for none
    Color color;
};

/// A textured quad fixed to a bone. Corners are precomputed in the bone's space, counter-clockwise from
/// the lower left; UVs are the region's corners in the atlas, in [0, 1] with v growing downwards.
struct RegionAttachment {
    std::string name;
    Vec2 corners[4];
    /// The largest |x| or |y| of the corners (a bound the skeleton's cheap box is made from); below 0 when
    /// not worked out, and then the corners themselves are used.
    float reach = -1.0f;
    Vec2 uvMin;  ///< top-left of the region
    Vec2 uvMax;  ///< bottom-right of the region
};

/// Maps (slot, attachment name) to attachments. A skeleton looks attachments up in its current skin
/// first, then in the skin named "default".
struct Skin {
    struct Entry {
        int name = -1;  ///< id into SkeletonData::attachmentNames
        RegionAttachment attachment;
    };
    std::string name;
    std::vector<std::vector<Entry>> slots;  ///< one list per slot index

    const RegionAttachment* Find(int slot, int name) const {
        if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
        for (const Entry& e : slots[static_cast<size_t>(slot)])
            if (e.name == name) return &e.attachment;
        return nullptr;
    }
};

struct SkeletonData {
    std::string name;        ///< the file it came from, for messages
    std::string atlasImage;  ///< path of the atlas picture, relative to the assets folder
    int atlasWidth = 0;      ///< pixels
    int atlasHeight = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    std::vector<std::string> attachmentNames;  ///< every attachment name, indexed by id
    std::string initialSkin;                   ///< the skin a new skeleton wears; "" for none
    /// Cross-fade in seconds given to each new track entry; changing it affects entries made afterwards.
    float defaultMix = 0.0f;

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
    int FindAttachmentName(std::string_view attachmentName) const;
};

}  // namespace ms
