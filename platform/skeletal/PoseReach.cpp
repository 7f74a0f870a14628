#include "platform/skeletal/PoseReach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/skeletal/Skeleton.h"

namespace ms {

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float FarthestCorner(const RegionAttachment& region) {
    float far = 0.0f;
    for (const Vec2& c : region.corners) far = std::max(far, Length(c.x, c.y));
    return far;
}

}  // namespace

PoseReach::PoseReach(const SkeletonData& data) {
    const size_t boneCount = data.bones.size();
    for (const Animation& animation : data.animations) {
        Keyed keyed{&animation, std::vector<float>(boneCount, -1.0f), std::vector<float>(boneCount, -1.0f)};
        // Values run linearly between keys, so the keys' extremes bound every time between them.
        for (const auto& t : animation.translations) {
            if (t.target < 0 || static_cast<size_t>(t.target) >= boneCount) continue;
            const BoneData& bone = data.bones[static_cast<size_t>(t.target)];
            float& far = keyed.translation[static_cast<size_t>(t.target)];
            for (const auto& k : t.keys) far = std::max(far, Length(bone.x + k.value.x, bone.y + k.value.y));
        }
        for (const auto& t : animation.scales) {
            if (t.target < 0 || static_cast<size_t>(t.target) >= boneCount) continue;
            const BoneData& bone = data.bones[static_cast<size_t>(t.target)];
            float& far = keyed.scale[static_cast<size_t>(t.target)];
            for (const auto& k : t.keys)
                far = std::max({far, std::fabs(bone.scaleX * k.value.x), std::fabs(bone.scaleY * k.value.y)});
        }
        animations_.push_back(std::move(keyed));
    }
    // Whatever an animation or code shows in a slot comes from one of the skins.
    slotReach_.assign(data.slots.size(), 0.0f);
    for (const Skin& skin : data.skins)
        for (size_t s = 0; s < skin.slots.size() && s < slotReach_.size(); ++s)
            for (const Skin::Entry& e : skin.slots[s])
                slotReach_[s] = std::max(slotReach_[s], FarthestCorner(e.attachment));
}

const PoseReach::Keyed* PoseReach::Find(const Animation* animation) const {
    for (const Keyed& k : animations_)
        if (k.animation == animation) return &k;
    return nullptr;
}

float PoseReach::Bound(const Skeleton& skeleton, std::span<const PosedAnimation> playing) const {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    std::span<const Bone> bones = skeleton.bones();
    // A turn keeps lengths and a scale stretches them by at most its largest factor, so down the chain a
    // bone's origin lies within its parent's reach plus the parent's stretch times its translation.
    thread_local std::vector<float> origin, stretch;
    origin.assign(bones.size(), 0.0f);
    stretch.assign(bones.size(), 0.0f);
    const float skeletonStretch = std::max(std::fabs(skeleton.scaleX), std::fabs(skeleton.scaleY));
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& bone = bones[i];
        float translation = Length(bone.x, bone.y);
        float scale = std::max(std::fabs(bone.scaleX), std::fabs(bone.scaleY));
        bool translated = false, scaled = false;
        // A keyed value is the animation's own, whatever the bone had (the last track keying it wins):
        // the keys of the animations keying it bound it.
        for (const PosedAnimation& p : playing) {
            const Keyed* k = Find(p.animation);
            if (!k || k->translation.size() != bones.size()) return kNone;
            if (const float keyed = k->translation[i]; keyed >= 0.0f) {
                translation = translated ? std::max(translation, keyed) : keyed;
                translated = true;
            }
            if (const float keyed = k->scale[i]; keyed >= 0.0f) {
                scale = scaled ? std::max(scale, keyed) : keyed;
                scaled = true;
            }
        }
        const bool root = bone.parent < 0 || static_cast<size_t>(bone.parent) >= i;
        const float parentOrigin = root ? 0.0f : origin[static_cast<size_t>(bone.parent)];
        const float parentStretch = root ? skeletonStretch : stretch[static_cast<size_t>(bone.parent)];
        origin[i] = parentOrigin + parentStretch * translation;
        stretch[i] = parentStretch * scale;
    }
    float far = 0.0f;
    std::span<const Slot> slots = skeleton.slots();
    for (size_t s = 0; s < slots.size() && s < slotReach_.size(); ++s) {
        const size_t b = static_cast<size_t>(slots[s].bone);
        if (b >= bones.size()) return kNone;
        far = std::max(far, origin[b] + stretch[b] * slotReach_[s]);
    }
    // Wider by a little, for the rounding of the products that place the corners.
    return std::isfinite(far) ? far * 1.001f + 1e-4f : kNone;
}

}  // namespace ms
