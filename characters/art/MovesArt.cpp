#include "characters/art/MovesArt.h"

#include <cmath>
#include <cstdint>

#include "platform/render/ArtLibrary.h"

namespace ms::characters {
namespace {

// The body-part characters are drawn at 16 pixels per world unit; the tiles match, so a 64-pixel tile
// covers 4 units and a platform is a row of them.
constexpr float kPixelsPerUnit = 16.0f;

float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

void Speckle(Image& image, float amount, uint32_t seed, int fromRow = 0) {
    for (int y = fromRow; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Color c = image.GetPixel(x, y).ToColor();
            if (c.a == 0.0f) continue;
            float k = 1.0f + (Hash(x, y, seed) - 0.5f) * amount;
            image.SetPixel(x, y, Color{Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a});
        }
}

// Earth with buried stones; used below the grass row and for the platforms' deeper rows.
void Earth(Image& image, int top) {
    image.FillRect(0, static_cast<float>(top), 64, static_cast<float>(64 - top), {0.45f, 0.3f, 0.19f, 1});
    const Vec2 stones[] = {{12, 40}, {40, 30}, {52, 52}, {24, 58}, {6, 22}};
    for (Vec2 s : stones)
        if (s.y > top + 4) image.FillEllipse(s, {4.5f, 3.0f}, {0.36f, 0.24f, 0.16f, 1});
    Speckle(image, 0.22f, 7, top);
}

ArtPiece GroundTop() {
    // A grass cap with blades hanging over the earth; the cap's wavy edge repeats every 64 pixels.
    Image image(64, 64);
    Earth(image, 14);
    for (int x = 0; x < 64; ++x) {
        float wave = 15.0f + 3.0f * std::sin(x * 6.2831853f / 32.0f) + 2.0f * Hash(x, 0, 3);
        image.FillRect(static_cast<float>(x), 0, 1, wave, {0.33f, 0.66f, 0.24f, 1});
        image.FillRect(static_cast<float>(x), 0, 1, 3, {0.55f, 0.85f, 0.38f, 1});
    }
    Speckle(image, 0.18f, 5);
    return {std::move(image), kPixelsPerUnit, {0.5f, 0.5f}, TextureFilter::Point};
}

ArtPiece GroundFill() {
    Image image(64, 64);
    Earth(image, 0);
    return {std::move(image), kPixelsPerUnit, {0.5f, 0.5f}, TextureFilter::Point};
}

ArtPiece EarthPlain() {
    // The earth's colour and nothing else: stretched over the inside of a cliff, where detail would smear.
    Image image(4, 4, {0.42f, 0.28f, 0.18f, 1});
    return {std::move(image), 4.0f, {0.5f, 0.5f}, TextureFilter::Point};
}

ArtPiece Spikes() {
    // Grey teeth on a dark base, pointing up out of the pit: what waits below the gaps.
    Image image(64, 32);
    image.FillRect(0, 24, 64, 8, {0.18f, 0.16f, 0.2f, 1});
    for (int i = 0; i < 4; ++i) {
        float x = i * 16.0f;
        const Vec2 tooth[] = {{x, 26}, {x + 8, 2}, {x + 16, 26}};
        image.FillPolygon(tooth, {0.62f, 0.64f, 0.7f, 1});
        image.DrawLine({x + 8, 3}, {x + 4, 24}, 1.5f, {0.85f, 0.87f, 0.92f, 1});
    }
    return {std::move(image), kPixelsPerUnit, {0.5f, 0.5f}, TextureFilter::Point};
}

ArtPiece Sky() {
    // Dusk blue over a pale horizon, with soft round clouds; stretched over the whole view.
    Image image(128, 128);
    image.VerticalGradient(0, 0, 128, 128, {0.36f, 0.55f, 0.86f, 1}, {0.86f, 0.9f, 0.95f, 1});
    const Vec2 clouds[] = {{20, 30}, {34, 26}, {46, 31}, {86, 52}, {100, 48}, {112, 54}};
    for (Vec2 c : clouds) image.FillEllipse(c, {12, 7}, {1, 1, 1, 0.55f});
    return {std::move(image), 128.0f, {0.5f, 0.5f}, TextureFilter::Linear};
}

ArtPiece PitShade() {
    // Clear at the top, near black at the bottom: the pit darkens as it deepens.
    Image image(8, 128);
    image.VerticalGradient(0, 0, 8, 128, {0.12f, 0.09f, 0.08f, 0.0f}, {0.06f, 0.04f, 0.04f, 0.95f});
    return {std::move(image), 128.0f, {0.5f, 0.5f}, TextureFilter::Linear};
}

ArtPiece MarkerRing() {
    // A flattened ring, as a ring on the floor looks from the side-on view: gold between dark rims. Drawn
    // per pixel by its elliptic radius, so the hole stays clear.
    Image image(96, 48);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            float dx = (x + 0.5f - 48.0f) / 44.0f, dy = (y + 0.5f - 24.0f) / 20.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r > 1.0f || r < 0.7f) continue;
            bool rim = r > 0.93f || r < 0.77f;
            image.SetPixel(x, y, rim ? Color{0.1f, 0.07f, 0.02f, 0.8f} : Color{1.0f, 0.82f, 0.2f, 1});
        }
    return {std::move(image), kPixelsPerUnit, {0.5f, 0.5f}, TextureFilter::Linear};
}

ArtPiece MarkerDot() {
    Image image(32, 32);
    image.RadialGradient({16, 16}, 15, {1.0f, 0.97f, 0.75f, 1}, {1.0f, 0.6f, 0.1f, 0});
    return {std::move(image), kPixelsPerUnit, {0.5f, 0.5f}, TextureFilter::Linear};
}

ArtPiece Paving() {
    // Square flagstones of slightly different tones with soft joints, seamless on every side.
    Image image(64, 64, {0.56f, 0.55f, 0.5f, 1});
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 2; ++tx) {
            float tone = 0.64f + 0.04f * static_cast<float>((tx * 3 + ty) % 3);
            image.FillRect(tx * 32.0f + 1, ty * 32.0f + 1, 30, 30, {tone, tone * 0.98f, tone * 0.92f, 1});
        }
    Speckle(image, 0.1f, 11);
    return {std::move(image), kPixelsPerUnit, {0.5f, 0.5f}, TextureFilter::Point};
}

}  // namespace

void AddMovesArt(ArtLibrary& art) {
    art.Add("art/moves/ground_top", GroundTop);
    art.Add("art/moves/ground_fill", GroundFill);
    art.Add("art/moves/earth", EarthPlain);
    art.Add("art/moves/spikes", Spikes);
    art.Add("art/moves/sky", Sky);
    art.Add("art/moves/pit_shade", PitShade);
    art.Add("art/moves/marker_ring", MarkerRing);
    art.Add("art/moves/marker_dot", MarkerDot);
    art.Add("art/moves/paving", Paving);
}

}  // namespace ms::characters
