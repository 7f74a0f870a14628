#pragma once
// One piece cut off a health bar by a hit: it rests for 0.6 s, falls at 100 UI units per second, after
// 0.5 s of falling fades at 5 alpha per second while it keeps falling, and destroys its entity when clear.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {
class RectTransform;
class UiImage;
}  // namespace ms

namespace ms::characters {

class HealthBarCutFallDown : public Behaviour {
public:
    Ref<RectTransform> rectTransform;
    /// Seconds left before the piece starts to fall.
    float fallDownTimer = 0.0f;
    /// Seconds of falling left before the piece starts to fade.
    float fadeTimer = 0.0f;
    Ref<UiImage> image;
    /// The image's colour; its alpha drops while fading.
    Color color = Color::White();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;
};

}  // namespace ms::characters
