#include "platform/skeletal/Animation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/skeletal/Skeleton.h"

namespace ms {

namespace {

// Index of the last key at or before `time`; 0 before the first key. Keys are few (a handful per
// timeline), so a binary search beats caching a cursor per entry.
template <class KeyT>
size_t KeyAt(const std::vector<KeyT>& keys, float time) {
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const KeyT& k) { return t < k.time; });
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

// KeyAt over a timeline's list of key times alone.
size_t TimeAt(const std::vector<float>& times, float time) {
    auto after = std::upper_bound(times.begin(), times.end(), time);
    return after == times.begin() ? 0 : static_cast<size_t>(after - times.begin()) - 1;
}

// The value at `time`, from key i = KeyAt(keys, time).
template <class V>
V SampleAt(const std::vector<TimelineKey<V>>& keys, size_t i, float time) {
    const TimelineKey<V>& k0 = keys[i];
    if (k0.stepped || i + 1 == keys.size() || time <= k0.time) return k0.value;
    const TimelineKey<V>& k1 = keys[i + 1];
    return Lerp(k0.value, k1.value, (time - k0.time) / (k1.time - k0.time));
}

// At full weight the keyed value itself, not `from` plus the difference (which rounds), so that a pose
// at full weight does not depend on the pose before it.
template <class V>
V Blend(V from, V to, float alpha) {
    return alpha >= 1.0f ? to : Lerp(from, to, alpha);
}

// Blends an angle the short way round, so a fade from 350 to 10 degrees turns 20 degrees, not 340.
float BlendAngle(float from, float to, float alpha) {
    if (alpha >= 1.0f) return to;
    float delta = std::remainder(to - from, 360.0f);
    return from + delta * alpha;
}

}  // namespace

void Animation::IndexProperties(int boneCount, int slotCount) {
    boneCount_ = boneCount;
    keyed_.assign(static_cast<size_t>(boneCount * 3 + slotCount * 2), false);
    auto mark = [&](int property) {
        if (property >= 0 && property < static_cast<int>(keyed_.size())) keyed_[static_cast<size_t>(property)] = true;
    };
    for (const auto& t : rotations) mark(t.target * 3 + Rotate);
    for (const auto& t : translations) mark(t.target * 3 + Translate);
    for (const auto& t : scales) mark(t.target * 3 + Scale);
    for (const auto& t : attachments) mark(boneCount * 3 + t.slot * 2 + Attachment);
    for (const auto& t : colors) mark(boneCount * 3 + t.target * 2 + Tint);

    keyTimes_.clear();
    auto timesOf = [&](const auto& timelines, std::vector<int>& out) {
        out.clear();
        for (const auto& t : timelines) {
            std::vector<float> times;
            for (const auto& k : t.keys) times.push_back(k.time);
            auto same = std::find(keyTimes_.begin(), keyTimes_.end(), times);
            out.push_back(static_cast<int>(same - keyTimes_.begin()));
            if (same == keyTimes_.end()) keyTimes_.push_back(std::move(times));
        }
    };
    timesOf(rotations, rotationTimes_);
    timesOf(translations, translationTimes_);
    timesOf(scales, scaleTimes_);
    timesOf(colors, colorTimes_);
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, const Animation* fadingInto) const {
    auto alphaFor = [&](int property) { return fadingInto && fadingInto->Keys(property) ? 1.0f : alpha; };
    std::span<Bone> bones = skeleton.bones();
    std::span<Slot> slots = skeleton.slots();

    // The key at `time` of each list of key times, looked up once for all the timelines that share it.
    constexpr size_t kMostShared = 16;
    std::array<size_t, kMostShared> found;
    std::array<bool, kMostShared> isFound{};
    auto sample = [&](const auto& keys, const std::vector<int>& timesOf, size_t timeline) {
        const size_t list = timeline < timesOf.size() ? static_cast<size_t>(timesOf[timeline]) : kMostShared;
        if (list >= kMostShared) return SampleAt(keys, KeyAt(keys, time), time);
        if (!isFound[list]) {
            found[list] = TimeAt(keyTimes_[list], time);
            isFound[list] = true;
        }
        return SampleAt(keys, found[list], time);
    };

    for (size_t i = 0; i < rotations.size(); ++i) {
        const auto& t = rotations[i];
        Bone& bone = bones[static_cast<size_t>(t.target)];
        float target = bone.data->rotation + sample(t.keys, rotationTimes_, i);
        bone.rotation = BlendAngle(bone.rotation, target, alphaFor(t.target * 3 + Rotate));
    }
    for (size_t i = 0; i < translations.size(); ++i) {
        const auto& t = translations[i];
        Bone& bone = bones[static_cast<size_t>(t.target)];
        Vec2 v = sample(t.keys, translationTimes_, i);
        float a = alphaFor(t.target * 3 + Translate);
        bone.x = Blend(bone.x, bone.data->x + v.x, a);
        bone.y = Blend(bone.y, bone.data->y + v.y, a);
    }
    for (size_t i = 0; i < scales.size(); ++i) {
        const auto& t = scales[i];
        Bone& bone = bones[static_cast<size_t>(t.target)];
        Vec2 v = sample(t.keys, scaleTimes_, i);
        float a = alphaFor(t.target * 3 + Scale);
        bone.scaleX = Blend(bone.scaleX, bone.data->scaleX * v.x, a);
        bone.scaleY = Blend(bone.scaleY, bone.data->scaleY * v.y, a);
    }
    for (const auto& t : attachments) {
        // Attachments cannot blend: a fading animation keeps showing its own until it is half gone,
        // and never fights the animation it fades into.
        if (fadingInto && (fadingInto->Keys(boneCount_ * 3 + t.slot * 2 + Attachment) || alpha < 0.5f)) continue;
        const AttachmentKey& key = t.keys[KeyAt(t.keys, time)];
        Slot& slot = slots[static_cast<size_t>(t.slot)];
        if (slot.attachmentName != key.attachment) skeleton.SetAttachment(slot, key.attachment);
    }
    for (size_t i = 0; i < colors.size(); ++i) {
        const auto& t = colors[i];
        Slot& slot = slots[static_cast<size_t>(t.target)];
        slot.color = Blend(slot.color, sample(t.keys, colorTimes_, i), alphaFor(boneCount_ * 3 + t.target * 2 + Tint));
    }
}

}  // namespace ms
