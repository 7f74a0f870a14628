#pragma once
// A UI image: a sprite stretched over the element's rect, or a plain colour when it has no sprite. With a
// slice border the sprite's edges keep their size (rounded corners stay round) and only its middle
// stretches. The fill amount (0..1, clamped) shows only the left part of it, as health and loading bars
// do; the rect stays whole for pointers. Disable the component to hide it.

#include <memory>

#include "platform/core/FieldVisitor.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ms {

class UiImage final : public Graphic {
public:
    Asset<Sprite> sprite;
    /// Texture pixels at each edge of the sprite that do not stretch; 0 stretches the whole sprite.
    float sliceBorder = 0.0f;
    /// UI units per texture pixel in the slice border (0.5 draws a 24-pixel corner 12 units wide).
    float sliceScale = 1.0f;

    void SetSprite(std::shared_ptr<Sprite> s) {
        sprite.path = s ? s->name : std::string{};
        sprite.ptr = std::move(s);
    }
    float fillAmount() const { return fillAmount_; }
    /// Clamps to [0, 1]; NaN reads as 0.
    void SetFillAmount(float amount);

    void DrawUi(UiDrawContext& context) override;
    void Fields(FieldVisitor& v) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace ms
