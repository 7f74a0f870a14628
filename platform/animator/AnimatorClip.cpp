/*
 * Checks, measures and samples the keyed tracks and sprite frames of a clip. Apply maps a state's
 * running time into the clip through Duration, samples the tracks with SampleKeys and writes the
 * results to the target. Sampling and Duration rely on the key order that Check enforces, so Check
 * should pass first.
 */
#include "platform/animator/AnimatorClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldError.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace ms {

namespace {
// The last key is the latest because CheckTrack requires ascending times.
float TrackEnd(const std::vector<AnimatorKey>& keys) { return keys.empty() ? 0.0f : keys.back().time; }

FieldError CheckTrack(std::string_view name, const std::vector<AnimatorKey>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const AnimatorKey& k = keys[i];
        std::string at = IndexPath(name, i);
        if (!std::isfinite(k.time) || k.time < 0.0f) return {MemberPath(at, "time"), "not a time of 0 s or more"};
        // Equal times are allowed and make a jump: with keys at 0, 1 and 1 s, sampling heads for
        // the second key until 1 s and then returns the third.
        if (i > 0 && k.time < keys[i - 1].time) return {MemberPath(at, "time"), "earlier than the key before it"};
        if (!std::isfinite(k.value.x) || !std::isfinite(k.value.y) || !std::isfinite(k.value.z))
            return {MemberPath(at, "value"), "not a finite vector"};
    }
    return {};
}
}  // namespace

Vec3 SampleKeys(const std::vector<AnimatorKey>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimatorKey& a = keys[i - 1];
        const AnimatorKey& b = keys[i];
        if (time < b.time) {
            // The divisor is above zero: time is at or past a.time, or an earlier pass would have
            // returned, and before b.time.
            float t = (time - a.time) / (b.time - a.time);
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

float AnimatorClip::Duration() const {
    float d = std::max({TrackEnd(positionKeys), TrackEnd(rotationKeys), TrackEnd(scaleKeys)});
    // Each frame lasts a full period, so 6 frames at 12 per second take 0.5 s.
    if (!spriteFrames.empty() && framesPerSecond > 0.0f)
        d = std::max(d, static_cast<float>(spriteFrames.size()) / framesPerSecond);
    return d;
}

void AnimatorClip::Apply(Transform& target, float time) const {
    const float duration = Duration();
    float t = time;
    // With a duration of 1 s, time 2.5 becomes 0.5 when looping and 1 when not. Zero duration is
    // left out because fmod by zero gives NaN.
    if (duration > 0.0f) t = loop ? std::fmod(time, duration) : std::min(time, duration);
    // An empty track leaves its part of the transform alone; sampling it would write a zero
    // vector, which as a scale would collapse the target.
    if (!positionKeys.empty()) target.SetLocalPosition(SampleKeys(positionKeys, t));
    if (!rotationKeys.empty()) target.SetLocalEulerAngles(SampleKeys(rotationKeys, t));
    if (!scaleKeys.empty()) target.SetLocalScale(SampleKeys(scaleKeys, t));
    if (!spriteFrames.empty()) {
        auto* renderer = target.GetComponent<SpriteRenderer>();
        if (!renderer)
            throw MissingReference("the sprite frames' target " + target.entity().Path() + " has no SpriteRenderer");
        // Clamped while still a float: a high rate held for a few seconds passes the int range.
        const float index = framesPerSecond > 0.0f ? std::floor(t * framesPerSecond) : 0.0f;
        const size_t last = spriteFrames.size() - 1;
        // At the end of a held clip of 6 frames at 12 per second, t is 0.5 and index is 6, so the
        // last frame, 5, is used.
        const size_t frame = index >= static_cast<float>(last) ? last : index > 0.0f ? static_cast<size_t>(index) : 0;
        renderer->sprite = spriteFrames[frame];
    }
}

FieldError AnimatorClip::Check() const {
    for (auto [name, keys] : {std::pair{"positionKeys", &positionKeys}, std::pair{"rotationKeys", &rotationKeys},
                              std::pair{"scaleKeys", &scaleKeys}})
        if (FieldError problem = CheckTrack(name, *keys); !problem.field.empty()) return problem;
    // The rate matters just for clips with frames; the negated test also catches NaN.
    if (!spriteFrames.empty() && !(framesPerSecond > 0.0f)) return {"framesPerSecond", "not above 0"};
    return {};
}

void AnimatorClip::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("loop", loop);
    v.Field("positionKeys", positionKeys);
    v.Field("rotationKeys", rotationKeys);
    v.Field("scaleKeys", scaleKeys);
    v.Field("spriteFrames", spriteFrames);
    v.Field("framesPerSecond", framesPerSecond);
}

}  // namespace ms
