/*
 * Paints the demo pictures and sky gradients in code and registers them by path. Each function
 * starts from an Image of fixed size, lays shapes over one another from back to front and moves
 * the result into an ArtPiece. AddGalleryArt hands over the functions themselves, not finished
 * pictures.
 */
#include "platform/render/GalleryArt.h"

#include <cmath>

#include "platform/render/ArtLibrary.h"

namespace ms {
namespace {

ArtPiece Card() {
    Image image(128, 160);
    image.FillRoundedRect(4, 4, 120, 152, 18, {1, 1, 1, 1});
    // Inset by 10 pixels on each side, which leaves a white border around the grey panel.
    image.FillRoundedRect(14, 14, 100, 132, 10, {0.85f, 0.85f, 0.85f, 1});
    image.FillCircle({64, 80}, 28, {1, 1, 1, 1});
    image.Outline(3, {0.1f, 0.1f, 0.12f, 1});
    return {std::move(image), 100.0f};
}

ArtPiece Ship() {
    Image image(256, 128);
    image.RadialGradient({128, 50}, 40, {0.75f, 0.95f, 1.0f, 0.95f}, {0.3f, 0.6f, 0.9f, 0.8f});
    image.FillEllipse({128, 78}, {120, 30}, {0.35f, 0.38f, 0.45f, 1});
    image.FillEllipse({128, 72}, {110, 18}, {0.55f, 0.58f, 0.66f, 1});
    Vec2 fin[] = {{40, 80}, {70, 80}, {50, 120}};
    // The first fin mirrored about the middle of the 256-pixel width: x becomes 256 - x, so 40
    // turns into 216.
    Vec2 fin2[] = {{186, 80}, {216, 80}, {206, 120}};
    image.FillPolygon(fin, {0.3f, 0.32f, 0.4f, 1});
    image.FillPolygon(fin2, {0.3f, 0.32f, 0.4f, 1});
    // Lights run from x = 50 to 206 in steps of 26, with the fourth at the centre, 128.
    for (int i = 0; i < 7; ++i)
        image.FillCircle({50.0f + 26.0f * static_cast<float>(i), 84}, 5,
                         i % 2 ? Color{1, 0.8f, 0.2f, 1} : Color{1, 0.3f, 0.2f, 1});
    image.DrawLine({20, 78}, {236, 78}, 2, {0.2f, 0.2f, 0.25f, 1});
    image.Outline(2, {0.05f, 0.05f, 0.08f, 1});
    return {std::move(image), 100.0f};
}

ArtPiece Bricks() {
    // Rows of two bricks, every other row shifted by half a brick; the pattern wraps at the edges, so
    // repeated copies meet without a seam.
    Image image(64, 64, {0.35f, 0.3f, 0.28f, 1});
    for (int row = 0; row < 4; ++row) {
        float shift = row % 2 ? 16.0f : 0.0f;
        // Starting at -1 gives shifted rows a brick across the left edge, from x = -15 to 15. In
        // unshifted rows that brick lies wholly outside the image.
        for (int b = -1; b < 2; ++b) {
            float x = shift + 32.0f * static_cast<float>(b) + 1.0f;
            // Adding 4 keeps the remainder from going negative when row + b is -1. The three
            // shades are 0.55, 0.63 and 0.71, so red peaks at 0.91.
            float shade = 0.55f + 0.08f * static_cast<float>((row + b + 4) % 3);
            image.FillRect(x, 16.0f * static_cast<float>(row) + 1.0f, 30, 14,
                           {shade + 0.2f, shade * 0.6f, shade * 0.4f, 1});
        }
    }
    return {std::move(image), 64.0f};
}

ArtPiece Stripes() {
    Image image(64, 16);
    for (int x = 0; x < 64; ++x) {
        // Dividing by 63, not 64, lets the last column reach t = 1 and complete the sine cycle.
        float t = static_cast<float>(x) / 63.0f;
        Color c{0.5f + 0.5f * std::sin(6.283f * t), 0.5f + 0.5f * std::sin(6.283f * (t + 0.33f)),
                0.5f + 0.5f * std::sin(6.283f * (t + 0.66f)), 1};
        image.VerticalGradient(static_cast<float>(x), 0, 1, 16, c, {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1});
    }
    return {std::move(image), 16.0f};
}

ArtPiece Marker() {
    Image image(32, 32);
    image.FillCircle({16, 16}, 14, {1, 1, 1, 1});
    image.DrawCircle({16, 16}, 10, 3, {0.1f, 0.1f, 0.1f, 1});
    return {std::move(image), 32.0f};
}

ArtPiece Sky(Color top, Color bottom) {
    // Colour changes only downwards, so a few columns are enough.
    Image image(8, 256);
    image.VerticalGradient(0, 0, 8, 256, top, bottom);
    return {std::move(image), 100.0f};
}

}  // namespace

void AddGalleryArt(ArtLibrary& art) {
    art.Add("art/gallery/card", Card);
    art.Add("art/gallery/ship", Ship);
    art.Add("art/gallery/bricks", Bricks);
    art.Add("art/gallery/stripes", Stripes);
    art.Add("art/gallery/marker", Marker);
    // Sky takes colours, so a lambda fixes them to give a function without arguments like the
    // others.
    art.Add("art/sky/day", [] { return Sky({0.25f, 0.55f, 0.95f, 1}, {0.75f, 0.9f, 1.0f, 1}); });
    art.Add("art/sky/dusk", [] { return Sky({0.15f, 0.1f, 0.35f, 1}, {0.95f, 0.5f, 0.3f, 1}); });
    art.Add("art/sky/night", [] { return Sky({0.01f, 0.01f, 0.06f, 1}, {0.08f, 0.1f, 0.25f, 1}); });
}

}  // namespace ms
