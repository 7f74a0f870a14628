#include "platform/ui/UiArt.h"

#include <memory>

#include "platform/core/AssetCache.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace ms {

namespace {

void Add(AssetCache& assets, const std::string& name, Image image) {
    auto texture = std::make_shared<Texture>(std::move(image), name);
    assets.Add<Sprite>(name, Sprite::Whole(std::move(texture)));
}

}  // namespace

void AddUiArt(AssetCache& assets) {
    // 128 pixels: a joystick base is about that size on a phone's screen, so it is drawn near 1:1.
    constexpr int kSize = 128;
    constexpr float kHalf = kSize / 2.0f;
    const Color white = Color::White();

    Image circle(kSize, kSize);
    circle.FillCircle({kHalf, kHalf}, kHalf - 1.0f, white);
    Add(assets, "ui/circle", std::move(circle));

    Image ring(kSize, kSize);
    ring.DrawCircle({kHalf, kHalf}, kHalf - 5.0f, 6.0f, white);
    Add(assets, "ui/ring", std::move(ring));

    Image rounded(kSize, kSize);
    rounded.FillRoundedRect(0.0f, 0.0f, kSize, kSize, 24.0f, white);
    Add(assets, "ui/rounded", std::move(rounded));

    Image arrow(kSize, kSize);

    // Two convex pieces: the shaft and the head.
    const Vec2 shaft[4] = {{12, 48}, {76, 48}, {76, 80}, {12, 80}};
    const Vec2 head[3] = {{72, 20}, {120, 64}, {72, 108}};
    arrow.FillPolygon(shaft, white);
    arrow.FillPolygon(head, white);
    Add(assets, "ui/arrow", std::move(arrow));
}

}  // namespace ms
