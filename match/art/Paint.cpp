/*
 * Draws soft-edged strokes, outlines and glows into an Image, recolours shapes already drawn, and
 * produces repeatable random values for textures. The stroke, outline and glow code each hand
 * ShadePixels a bounding box and a function that turns a pixel's distance from the shape into
 * alpha. RimLight builds a separate layer and passes it to PaintInside, which changes colour but
 * not the silhouette. Fbm layers Noise, which blends hashed grid values and keeps no state. Rng
 * does carry state from call to call, so adding or reordering draws changes every later value.
 */
#include "match/art/Paint.h"

namespace ms::match::paint {

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

Color Scaled(Color c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }

float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// A one-pixel ramp centred on the edge, the same rule Image uses, so hand-made shapes match its own.
float Coverage(float d) { return Clamp01(0.5f - d); }

void FillStroke(Image& image, std::span<const Vec2> points, float startRadius, float endRadius, Color c) {
    if (points.empty()) return;
    // Length travelled up to each point, so the taper follows distance and not the number of
    // points.
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Distance(points[i - 1], points[i]);
    float total = along.back();
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float reach = std::max(startRadius, endRadius) + 1.0f;
    // When all points coincide the length is zero, and the start radius is used instead of
    // dividing by it.
    auto radiusAt = [&](float s) { return total > 0.0f ? Lerp(startRadius, endRadius, s / total) : startRadius; };
    ShadePixels(image, lo.x - reach, lo.y - reach, hi.x + reach, hi.y + reach, [&](float px, float py) {
        Vec2 p{px, py};
        // Starting from the first point's disc lets a single point, which has no segments, still
        // draw a dot.
        float d = Distance(p, points[0]) - startRadius;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            Vec2 a = points[i], ab = points[i + 1] - a;
            float len2 = ab.LengthSquared();
            float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            float r = radiusAt(Lerp(along[i], along[i + 1], t));
            d = std::min(d, Distance(p, a + ab * t) - r);
        }
        return WithAlpha(c, c.a * Coverage(d));
    });
}

void StrokeRoundedRect(Image& image, float x, float y, float w, float h, float radius, float thickness, Color c) {
    if (w <= 0.0f || h <= 0.0f || thickness <= 0.0f) return;
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    Vec2 center{x + w * 0.5f, y + h * 0.5f};
    Vec2 inner{w * 0.5f - radius, h * 0.5f - radius};
    float half = thickness * 0.5f;
    ShadePixels(image, x - half - 1, y - half - 1, x + w + half + 1, y + h + half + 1, [&](float px, float py) {
        float qx = std::abs(px - center.x) - inner.x;
        float qy = std::abs(py - center.y) - inner.y;
        float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
        // Signed distance to the edge: one term counts outside the inner box, the other inside it.
        // At the centre of a 20 x 10 box with radius 2, q is (-8, -3), giving 0 - 3 - 2 = -5, the
        // distance to the nearest side.
        float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
        return WithAlpha(c, c.a * Coverage(std::abs(d) - half));
    });
}

std::vector<Vec2> Curve(Vec2 a, Vec2 b, Vec2 c, int steps) {
    std::vector<Vec2> out;
    // At least one step, so the division below is never by zero and both end points are produced.
    steps = std::max(steps, 1);
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(Lerp(Lerp(a, b, t), Lerp(b, c, t), t));
    }
    return out;
}

void Glow(Image& image, Vec2 center, float radius, Color c) {
    if (radius <= 0.0f) return;
    ShadePixels(image, center.x - radius, center.y - radius, center.x + radius, center.y + radius,
                [&](float px, float py) {
                    float t = 1.0f - Clamp01(Distance({px, py}, center) / radius);
                    return WithAlpha(c, c.a * t * t);
                });
}

void PaintInside(Image& shape, const Image& paint) {
    int w = std::min(shape.width(), paint.width()), h = std::min(shape.height(), paint.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba8 s = shape.GetPixel(x, y);
            Rgba8 p = paint.GetPixel(x, y);
            if (s.a == 0 || p.a == 0) continue;
            Color mixed = Lerp(s.ToColor(), p.ToColor(), static_cast<float>(p.a) / 255.0f);
            // Lerp mixed the alpha too, so the shape's own is put back to keep its soft edge.
            mixed.a = static_cast<float>(s.a) / 255.0f;
            shape.SetPixel(x, y, mixed);
        }
}

void RimLight(Image& shape, Vec2 offset, Color c) {
    Image mask = shape;  // read the untouched shape while the rim is painted
    // An offset under half a pixel rounds to 0. Each pixel is then its own neighbour, and only
    // partly covered ones catch light: alpha 0.5 gives 0.25.
    int dx = static_cast<int>(std::lround(offset.x)), dy = static_cast<int>(std::lround(offset.y));
    Image paint(shape.width(), shape.height());
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) {
            float inside = static_cast<float>(mask.GetPixel(x, y).a) / 255.0f;
            float beyond = static_cast<float>(mask.GetPixel(x - dx, y - dy).a) / 255.0f;
            float k = inside * (1.0f - beyond);
            if (k > 0.0f) paint.SetPixel(x, y, WithAlpha(c, c.a * k));
        }
    PaintInside(shape, paint);
}

Image MirrorX(const Image& image) {
    Image out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.SetPixel(image.width() - 1 - x, y, image.GetPixel(x, y));
    return out;
}

// The state must never be 0, which these shifts would keep at 0 forever; the constructor replaces
// a zero seed. Keeping the top 24 bits lets a float hold the value exactly, so the largest result
// stays below 1.
float Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

namespace {

float Lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

}  // namespace

float Noise(Vec2 p, uint32_t seed) {
    // Floor, not a plain cast, keeps cells even below zero: -0.3 falls in cell -1 at 0.7.
    float fx = std::floor(p.x), fy = std::floor(p.y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    // Eased weights flatten out at the grid points, so no creases show where cells meet.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    float top = Lerp(Lattice(ix, iy, seed), Lattice(ix + 1, iy, seed), tx);
    float bottom = Lerp(Lattice(ix, iy + 1, seed), Lattice(ix + 1, iy + 1, seed), tx);
    return Lerp(top, bottom, ty);
}

// Dividing by the summed weights keeps the range: three octaves weigh 0.5 + 0.25 + 0.125 = 0.875.
// The turn between octaves also doubles the scale, since (1.6, 1.2) has length 2. With no octaves
// the result is 0.
float Fbm(Vec2 p, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(p, seed + static_cast<uint32_t>(i) * 101u) * weight;
        norm += weight;
        weight *= 0.5f;
        // Rotate a little between octaves so the lattice's grid does not show through.
        p = Vec2{p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f};
    }
    return norm > 0.0f ? sum / norm : 0.0f;
}

}  // namespace ms::match::paint
