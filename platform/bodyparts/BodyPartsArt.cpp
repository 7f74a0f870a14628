/*
 * Draws the kit's effect sprites with image primitives. AddBodyPartsArt registers the drawing
 * functions by name without calling them. Each returns its image with its pixels per world unit,
 * so image size and that number must change together to keep the world size: 96 pixels at 12 give
 * 8 units.
 */
#include "platform/bodyparts/BodyPartsArt.h"

#include <cmath>
#include <vector>

#include "platform/render/ArtLibrary.h"

namespace ms {

namespace {

ArtPiece Impact() {
    // A white-hot star with eight rays in a warm glow, 8 world units across.
    Image image(96, 96);
    Vec2 c{48, 48};
    image.RadialGradient(c, 46, {1.0f, 0.85f, 0.4f, 0.75f}, {1.0f, 0.45f, 0.1f, 0.0f});
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45.0f * kDegToRad + 0.2f;
        Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        // Even rays reach 44 pixels and odd ones 30, so long and short alternate, each 12 pixels
        // wide at its base. The disc drawn afterwards covers the bases.
        float len = i % 2 ? 30.0f : 44.0f;
        const Vec2 ray[] = {c + n * 6.0f, c + d * len, c - n * 6.0f};
        image.FillPolygon(ray, {1.0f, 0.92f, 0.55f, 1.0f});
    }
    image.FillCircle(c, 13, {1.0f, 1.0f, 0.95f, 1.0f});
    image.Outline(2, {0.55f, 0.2f, 0.05f, 0.9f});
    return {std::move(image), 12.0f};
}

ArtPiece Slash() {
    // A crescent opening to the right: the arc a blade leaves, 12 x 12 world units.
    Image image(120, 120);
    // The discs sit about 3 pixels apart on a radius of 44, close enough to merge into one stroke.
    // Their radius grows from 3 at the tips to 12 in the middle.
    for (int i = 0; i < 40; ++i) {
        float t = static_cast<float>(i) / 39.0f;
        float a = (-80.0f + 160.0f * t) * kDegToRad;
        float width = 3.0f + 9.0f * std::sin(t * 3.14159f);
        Vec2 p{60 + 44 * std::cos(a), 60 - 44 * std::sin(a)};
        image.FillCircle(p, width, {0.9f, 0.97f, 1.0f, 0.55f + 0.4f * std::sin(t * 3.14159f)});
    }
    return {std::move(image), 10.0f};
}

ArtPiece Panel() {
    Image image(100, 100);
    // Filled white so that a tint shows in its own colour.
    image.FillRoundedRect(2, 2, 96, 96, 10, {1, 1, 1, 1});
    return {std::move(image), 10.0f};
}

}  // namespace

void AddBodyPartsArt(ArtLibrary& art) {
    art.Add("art/bodyparts/impact", Impact);
    art.Add("art/bodyparts/slash", Slash);
    art.Add("art/bodyparts/panel", Panel);
}

}  // namespace ms
