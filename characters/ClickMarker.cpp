/*
 * Moves a marker to each click and drives its size and opacity from two timers, one counting since
 * the click and one counting the fade. Update handles the click first, then advances the timers
 * and passes the resulting scale and alpha to Show. Start must run before that, because it records
 * the size that every later scale is relative to.
 */
#include "characters/ClickMarker.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/MouseWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace ms::characters {

void ClickMarker::Fields(FieldVisitor& v) {
    v.Field("walkers", walkers);
    v.Field("sprites", sprites);
    v.Field("pulseTime", pulseTime);
    v.Field("pulseScale", pulseScale);
    v.Field("arrivalRadius", arrivalRadius);
    v.Field("fadeTime", fadeTime);
    v.Field("areaMin", areaMin);
    v.Field("areaMax", areaMax);
    v.Field("clicks", clicks_);
    v.Field("shown", shown_);
}

void ClickMarker::Start() {
    baseScale_ = transform().localScale();
    // Nothing is marked before the first click.
    Show(1.0f, 0.0f);
}

void ClickMarker::Mark(Vec3 point) {
    // std::clamp needs areaMin to be no greater than areaMax on both axes.
    transform().SetPosition(
        {std::clamp(point.x, areaMin.x, areaMax.x), std::clamp(point.y, areaMin.y, areaMax.y), 0.0f});
    sinceClick_ = 0.0f;
    // Clearing the fade brings a half-faded marker back to full opacity on a new click.
    fade_ = 0.0f;
    shown_ = true;
    ++clicks_;
}

void ClickMarker::Update() {
    if (engine().input().GetMouseButtonDown(0)) Mark(kit::MouseWorldPosition(engine()));
    if (!shown_) return;
    float dt = engine().time().deltaTime();
    sinceClick_ += dt;
    // The walkers only start on the frame after the click, so the marker waits out its pulse before
    // asking whether they have arrived.
    if (sinceClick_ >= pulseTime && AllArrived()) fade_ += dt;
    // A pulse time of zero counts as a finished pulse and avoids dividing by zero.
    float pulse = pulseTime > 0.0f ? std::clamp(sinceClick_ / pulseTime, 0.0f, 1.0f) : 1.0f;
    // With a fadeTime of 0.4, a fade_ of 0.1 gives alpha 0.75. With a fadeTime of zero the marker
    // vanishes as soon as the fade begins.
    float alpha = fadeTime > 0.0f ? 1.0f - std::clamp(fade_ / fadeTime, 0.0f, 1.0f) : (fade_ > 0.0f ? 0.0f : 1.0f);
    // The shrink is fast at first and then eases out: from 1.8, half the pulse time gives 1.8 -
    // 0.8 * 0.75 = 1.2.
    Show(pulseScale + (1.0f - pulseScale) * pulse * (2.0f - pulse), alpha);
    // Cleared only after Show has applied the zero alpha, so the sprites are left invisible when
    // updates stop.
    if (alpha <= 0.0f) shown_ = false;
}

bool ClickMarker::AllArrived() const {
    Vec3 here = transform().position();
    // With no walkers this is true, so the marker fades right after its pulse.
    return std::all_of(walkers.begin(), walkers.end(), [&](const Ref<Transform>& walker) {
        Vec3 p = walker->position();
        return Distance(Vec2{p.x, p.y}, Vec2{here.x, here.y}) <= arrivalRadius;
    });
}

void ClickMarker::Show(float scale, float alpha) {
    // Scales from the recorded size, not the current one, so repeated calls do not compound.
    transform().SetLocalScale(baseScale_ * scale);
    for (Ref<SpriteRenderer>& sprite : sprites) sprite->color.a = alpha;
}

}  // namespace ms::characters
