/*
 * Takes a cut-off bar piece through rest, fall and fade with two countdowns that run in sequence:
 * Update returns before touching the second until the first has dropped below zero. The fade works
 * on the colour copied from the image in OnCreate, so a tint given to the image later is
 * overwritten once fading starts.
 */
#include "characters/HealthBarCutFallDown.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace ms::characters {

namespace {
constexpr float kFallSpeed = 100.0f;  // UI units per second
constexpr float kFadeSpeed = 5.0f;    // alpha per second: an opaque piece is clear in 0.2 s
}  // namespace

void HealthBarCutFallDown::Fields(FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
    v.Field("fallDownTimer", fallDownTimer);
    v.Field("fadeTimer", fadeTimer);
    v.Field("image", image);
    v.Field("color", color);
}

void HealthBarCutFallDown::OnCreate() {
    rectTransform = GetComponent<RectTransform>();
    image = GetComponent<UiImage>();
    if (UiImage* img = image.Get()) color = img->color;
    fallDownTimer = 0.6f;
    fadeTimer = 0.5f;
}

void HealthBarCutFallDown::Update() {
    const float dt = engine().time().deltaTime();
    fallDownTimer -= dt;
    if (!(fallDownTimer < 0.0f)) return;
    rectTransform->anchoredPosition.y -= kFallSpeed * dt;

    // Counts falling time only, so fading starts about 0.6 + 0.5 = 1.1 s after creation.
    fadeTimer -= dt;
    if (!(fadeTimer < 0.0f)) return;
    color.a -= kFadeSpeed * dt;
    image->color = color;
    if (color.a <= 0.0f) entity().Destroy();
}

}  // namespace ms::characters
