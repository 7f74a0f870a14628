/*
 * Runs a timed grow-and-fade on an entity: Start records the scale and alpha found there, Update
 * adds to the age, and Apply sets both values afresh from those records, so rounding does not
 * build up.
 */
#include "platform/render/SpriteFade.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/SpriteRenderer.h"

namespace ms {

void SpriteFade::Fields(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("scaleFrom", scaleFrom);
    v.Field("scaleTo", scaleTo);
    v.Field("endAlpha", endAlpha);
    v.Field("age", age_);
}

void SpriteFade::Start() {
    baseScale_ = transform().localScale();
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) baseAlpha_ = sprite->color.a;
    age_ = 0.0f;
    Apply();
}

void SpriteFade::Update() {
    age_ += engine().time().deltaTime();
    Apply();
}

void SpriteFade::Apply() {
    // A duration of zero or less jumps to the end state. At half time the scale has covered 0.75
    // of its way, the alpha t * t = 0.25.
    const float t = duration > 0.0f ? std::clamp(age_ / duration, 0.0f, 1.0f) : 1.0f;
    // Fast at first and easing out, as a burst does.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float s = Lerp(scaleFrom, scaleTo, eased);
    transform().SetLocalScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z});
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) sprite->color.a = Lerp(baseAlpha_, endAlpha, t * t);
}

}  // namespace ms
