#include "platform/ui/UiImage.h"

#include <cmath>

namespace ms {

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void UiImage::DrawUi(UiDrawContext& context) {
    Rect r = context.rect;
    r.width *= fillAmount_;
    Vec2 uv0{0.0f, 0.0f}, uv1{1.0f, 1.0f};
    std::shared_ptr<const Texture> texture;
    if (const Sprite* s = sprite.get(); s && s->texture) {
        texture = s->texture;
        uv0 = s->uvMin();
        uv1 = s->uvMax();
    }
    // The fill cuts the picture, it does not squeeze it: the texture's right part goes with the rect's.
    uv1.x = Lerp(uv0.x, uv1.x, fillAmount_);
    AddQuad(context, r, texture, uv0, uv1, DrawColor());
}

void UiImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", sprite);
    float fill = fillAmount_;
    v.Field("fillAmount", fill);
    if (v.IsReading()) SetFillAmount(fill);
}

}  // namespace ms
