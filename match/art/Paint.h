#pragma once
// Small painting tools the match's art is drawn with, on top of Image's primitives: per-pixel shading,
// tapered strokes, soft glows, layers painted only inside a shape, rim lights, mirroring, and a seeded
// random source and value noise so every piece comes out the same on every run. Pixel coordinates as in
// Image (origin top-left, y down).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/HexColor.h"
#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace ms::match::paint {

Color WithAlpha(Color c, float alpha);
/// The colour with its red, green and blue multiplied by `k` (alpha kept).
Color Scaled(Color c, float k);
/// Smooth 0-to-1 ramp between `edge0` and `edge1`.
float SmoothStep(float edge0, float edge1, float x);
/// Coverage of a pixel centre at signed distance `d` (pixels, negative inside) from a shape's edge.
float Coverage(float d);

/// Calls `colourAt(px, py)` for every pixel centre within the bounds and blends the colour it returns
/// over that pixel (straight alpha; a zero alpha leaves the pixel alone).
template <typename ColourAt>
void ShadePixels(Image& image, float minX, float minY, float maxX, float maxY, ColourAt colourAt) {
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(image.width() - 1, static_cast<int>(std::ceil(maxX)));
    int y1 = std::min(image.height() - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Color c = colourAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (c.a > 0.0f) image.BlendPixel(x, y, c);
        }
}

/// A stroke along the polyline `points` whose radius runs from `startRadius` to `endRadius` along its
/// length (round ends); the whole stroke is blended once, so overlapping segments do not darken.
void FillStroke(Image& image, std::span<const Vec2> points, float startRadius, float endRadius, Color c);
/// A ring `thickness` pixels wide centred on the edge of a rounded rectangle (as Image::FillRoundedRect).
void StrokeRoundedRect(Image& image, float x, float y, float w, float h, float radius, float thickness, Color c);
/// Points of the quadratic curve from `a` to `c` pulled towards `b`, `steps` + 1 of them.
std::vector<Vec2> Curve(Vec2 a, Vec2 b, Vec2 c, int steps = 16);
/// A soft light: `c` at the centre fading to nothing at `radius` (quadratic falloff).
void Glow(Image& image, Vec2 center, float radius, Color c);

/// Blends `paint` over `shape` only where `shape` is drawn, keeping `shape`'s alpha (same sizes).
void PaintInside(Image& shape, const Image& paint);
/// Lights the band of `shape` that lies within `offset` pixels of its edge on the side the offset points
/// away from: pixels inside the shape whose neighbour at -offset is outside it get `c`.
void RimLight(Image& shape, Vec2 offset, Color c);
/// The picture mirrored left to right.
Image MirrorX(const Image& image);

/// A small deterministic random source (xorshift), independent of the engine's generator.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    /// Uniform in [0, 1).
    float Next();
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

/// Smooth value noise in [0, 1] with features one unit apart.
float Noise(Vec2 p, uint32_t seed);
/// Sum of `octaves` noise layers, each twice as fine and half as strong; in [0, 1].
float Fbm(Vec2 p, int octaves, uint32_t seed);

}  // namespace ms::match::paint
