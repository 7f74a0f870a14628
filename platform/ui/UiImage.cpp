#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace ms {

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void UiImage::DrawUi(UiDrawContext& context) {
    const Rect& r = context.rect;
    Vec2 uv0{0.0f, 0.0f}, uv1{1.0f, 1.0f};
    std::shared_ptr<const Texture> texture;
    const Sprite* s = sprite.get();
    if (s && s->texture) {
        texture = s->texture;
        uv0 = s->uvMin();
        uv1 = s->uvMax();
    }
    // The fill cuts the picture, it does not squeeze it: pieces right of the cut are clipped away with
    // their part of the texture.
    const float cut = r.x + r.width * fillAmount_;
    auto piece = [&](float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1) {
        if (x0 >= cut) return;
        if (x1 > cut) {
            u1 = Lerp(u0, u1, (cut - x0) / (x1 - x0));
            x1 = cut;
        }
        // v runs down the texture: the piece's top edge (y1) takes v0.
        AddQuad(context, {x0, y0, x1 - x0, y1 - y0}, texture, {u0, v0}, {u1, v1}, DrawColor());
    };
    if (!texture || !(sliceBorder > 0.0f) || !(sliceScale > 0.0f)) {
        piece(r.x, r.xMax(), r.y, r.yMax(), uv0.x, uv1.x, uv0.y, uv1.y);
        return;
    }
    // Nine pieces: the border keeps its size (shrunk evenly when the rect is too small for it).
    const float bu = std::min(sliceBorder / s->texture->width(), (uv1.x - uv0.x) * 0.5f);
    const float bv = std::min(sliceBorder / s->texture->height(), (uv1.y - uv0.y) * 0.5f);
    const float b = std::min({sliceBorder * sliceScale, r.width * 0.5f, r.height * 0.5f});
    const float xs[4] = {r.x, r.x + b, r.xMax() - b, r.xMax()};
    const float ys[4] = {r.yMax(), r.yMax() - b, r.y + b, r.y};  // top to bottom, as v runs
    const float us[4] = {uv0.x, uv0.x + bu, uv1.x - bu, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + bv, uv1.y - bv, uv1.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (xs[col + 1] > xs[col] && ys[row] > ys[row + 1])
                piece(xs[col], xs[col + 1], ys[row + 1], ys[row], us[col], us[col + 1], vs[row], vs[row + 1]);
}

void UiImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", sprite);
    v.Field("sliceBorder", sliceBorder);
    v.Field("sliceScale", sliceScale);
    float fill = fillAmount_;
    v.Field("fillAmount", fill);
    if (v.IsReading()) SetFillAmount(fill);
}

}  // namespace ms
