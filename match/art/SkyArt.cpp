#include "match/art/SkyArt.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "match/art/Paint.h"

namespace ms::match {
namespace {

using namespace paint;

constexpr int kWidth = 1024;
constexpr int kHeight = 512;
constexpr float kPi = std::numbers::pi_v<float>;

struct Stop {
    float at;
    Color colour;
};

// Colour at `t` along stops given in increasing order.
Color Ramp(std::initializer_list<Stop> stops, float t) {
    const Stop* prev = stops.begin();
    if (t <= prev->at) return prev->colour;
    for (const Stop& s : stops) {
        if (t <= s.at) return Lerp(prev->colour, s.colour, (t - prev->at) / (s.at - prev->at));
        prev = &s;
    }
    return prev->colour;
}

Color AddLight(Color base, Color light, float k) {
    return {Clamp01(base.r + light.r * k), Clamp01(base.g + light.g * k), Clamp01(base.b + light.b * k), base.a};
}

// The soft, noise-heavy layers are worked out at half size and enlarged: they have no detail finer than a
// few pixels, and it makes each sky four times cheaper to draw on a phone at scene load.
template <typename ColourAt>
Image HalfSizeField(ColourAt colourAt) {
    constexpr int w = kWidth / 2, h = kHeight / 2;
    Image half(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
            half.SetPixel(x, y, colourAt(u, v));
        }
    Image full(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float sx = (static_cast<float>(x) + 0.5f) * 0.5f - 0.5f, sy = (static_cast<float>(y) + 0.5f) * 0.5f - 0.5f;
            int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            float tx = sx - static_cast<float>(x0), ty = sy - static_cast<float>(y0);
            auto at = [&](int i, int j) {
                return half.GetPixel(std::clamp(i, 0, w - 1), std::clamp(j, 0, h - 1)).ToColor();
            };
            Color top = Lerp(at(x0, y0), at(x0 + 1, y0), tx);
            Color bottom = Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
            full.SetPixel(x, y, Lerp(top, bottom, ty));
        }
    return full;
}

// Stars scattered over the rows above `maxY`, thinning out towards it; the brightest few get a glint.
void Stars(Image& img, uint32_t seed, int count, float maxY, float brightness) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Vec2 p{rng.Range(0, kWidth), maxY * std::pow(rng.Next(), 1.3f)};
        float b = rng.Next();
        b = b * b * b;
        float fade = 1.0f - SmoothStep(0.6f * maxY, maxY, p.y);
        Color tint = Lerp(HexColor(0xbcd4ff), HexColor(0xfff0d8), rng.Next());
        float alpha = (0.35f + 0.65f * b) * brightness * fade;
        img.FillCircle(p, 0.55f + 1.1f * b, WithAlpha(tint, alpha));
        if (b > 0.9f) {
            Glow(img, p, 11, WithAlpha(tint, 0.45f * alpha));
            img.DrawLine(p - Vec2{9, 0}, p + Vec2{9, 0}, 1, WithAlpha(tint, 0.4f * alpha));
            img.DrawLine(p - Vec2{0, 9}, p + Vec2{0, 9}, 1, WithAlpha(tint, 0.4f * alpha));
        }
    }
}

Image NebulaSky() {
    Image img = HalfSizeField([](float u, float v) {
        Color base = Ramp({{0.0f, HexColor(0x02030c)}, {0.55f, HexColor(0x071437)}, {1.0f, HexColor(0x0e2658)}}, v);
        Vec2 p{u * 4.9f, v * 2.45f};
        Vec2 q{Fbm(p + Vec2{1.7f, 9.2f}, 4, 11), Fbm(p + Vec2{8.3f, 2.8f}, 4, 12)};
        float n = Fbm(p + q * 2.2f, 5, 13);
        // The clouds gather along a band running from the lower left to the upper right.
        float off = (v - (0.78f - 0.5f * u)) / 0.24f;
        float band = std::exp(-off * off);
        float cloud = SmoothStep(0.4f, 0.78f, n) * band;
        Color tint = Lerp(HexColor(0x2d5bff), HexColor(0xb24dff), SmoothStep(0.35f, 0.65f, q.x));
        Color c = AddLight(base, tint, 0.8f * cloud);
        c = AddLight(c, HexColor(0x9fe6ff), 0.45f * SmoothStep(0.68f, 0.9f, n) * band);
        float lane = SmoothStep(0.55f, 0.72f, Fbm(p * 1.7f + Vec2{4, 4}, 4, 14));
        return Scaled(c, 1.0f - 0.5f * lane * band);
    });
    Stars(img, 21, 1000, kHeight, 1.0f);
    return img;
}

// A ringed gas giant lit by the low sun on the left; the back half of the ring passes behind it.
void Planet(Image& img, Vec2 c, float r) {
    const float tilt = -18.0f * kPi / 180.0f;
    const float ct = std::cos(tilt), st = std::sin(tilt);
    const Vec2 light = Vec2{-0.72f, 0.3f}.Normalized();
    float reach = r * 2.05f;
    ShadePixels(img, c.x - reach, c.y - reach, c.x + reach, c.y + reach, [&](float px, float py) {
        Color out = img.GetPixel(static_cast<int>(px), static_cast<int>(py)).ToColor();
        Vec2 d{px - c.x, py - c.y};
        float rx = d.x * ct + d.y * st, ry = -d.x * st + d.y * ct;
        float e = std::sqrt(rx * rx + (ry / 0.26f) * (ry / 0.26f)) / r;
        float ringCover = SmoothStep(1.32f, 1.38f, e) * (1.0f - SmoothStep(1.9f, 1.96f, e));
        float stripes = 0.55f + 0.45f * std::sin(e * 48.0f);
        Color ringColour = WithAlpha(Lerp(HexColor(0xe6a888), HexColor(0x8a4a5a), SmoothStep(1.35f, 1.95f, e)),
                                     0.8f * ringCover * stripes);
        auto over = [&](Color c2) { out = Lerp(out, WithAlpha(c2, 1.0f), c2.a); };
        if (ry < 0.0f && ringCover > 0.0f) over(ringColour);
        float dist = d.Length();
        float atmosphere = 1.0f - SmoothStep(r, r + 16.0f, dist);
        if (dist > r - 1.0f) over(HexColor(0xff8a5a, 0.35f * atmosphere));
        float cover = Coverage(dist - r);
        if (cover > 0.0f) {
            Vec2 n2 = d / r;
            float nz = std::sqrt(std::max(0.0f, 1.0f - n2.LengthSquared()));
            float lambert = std::max(0.0f, n2.x * light.x + n2.y * light.y + nz * 0.55f);
            float bands = Fbm({n2.x * 1.4f + 3.0f, n2.y * 8.0f}, 4, 41);
            Color surface =
                Ramp({{0.0f, HexColor(0x4a2040)}, {0.5f, HexColor(0xb85a3a)}, {1.0f, HexColor(0xf4b070)}}, bands);
            Color lit = Scaled(surface, 0.12f + 0.95f * lambert);
            float rim = std::pow(1.0f - nz, 3.0f);
            lit = AddLight(lit, HexColor(0xff9a6a), rim * 0.8f * (0.25f + lambert));
            over(WithAlpha(lit, cover));
        }
        if (ry >= 0.0f && ringCover > 0.0f) {
            // The planet's shadow falls on the near ring behind it, away from the sun.
            float shadow = (rx > 0.0f && std::abs(ry) < r * 0.3f) ? 0.55f : 1.0f;
            over(WithAlpha(Scaled(ringColour, shadow), ringColour.a));
        }
        return WithAlpha(out, 1.0f);
    });
}

Image DuskSky() {
    Image img = HalfSizeField([](float u, float v) {
        Color c = Ramp({{0.0f, HexColor(0x0d0520)},
                        {0.35f, HexColor(0x3a0f3a)},
                        {0.62f, HexColor(0x8e2438)},
                        {0.85f, HexColor(0xe0552b)},
                        {1.0f, HexColor(0xffb24d)}},
                       v);
        // The setting sun glows low on the left.
        Vec2 sun{0.2f, 1.08f};
        float ds = Distance(Vec2{u * 2.0f, v}, Vec2{sun.x * 2.0f, sun.y});
        c = AddLight(c, HexColor(0xffc070), 0.6f * std::exp(-ds * ds * 2.2f));
        // Long low clouds, dark with lit undersides.
        float n = Fbm({u * 3.4f, v * 15.0f}, 5, 31);
        float mask = SmoothStep(0.42f, 0.62f, v) * (1.0f - SmoothStep(0.9f, 1.0f, v));
        float cloud = SmoothStep(0.52f, 0.66f, n) * mask;
        float edge = SmoothStep(0.46f, 0.52f, n) * (1.0f - SmoothStep(0.52f, 0.6f, n)) * mask;
        c = AddLight(c, HexColor(0xff9a4a), 0.55f * edge);
        return Lerp(c, HexColor(0x2a0c2a), 0.8f * cloud);
    });
    Stars(img, 33, 500, kHeight * 0.5f, 0.9f);
    Planet(img, {770, 180}, 100);
    return img;
}

Image AuroraSky() {
    Image img = HalfSizeField([](float, float v) {
        return Ramp({{0.0f, HexColor(0x02060b)}, {0.6f, HexColor(0x041a1c)}, {1.0f, HexColor(0x0a3c30)}}, v);
    });
    Stars(img, 45, 1200, kHeight * 0.85f, 1.0f);

    // Curtains of light: each is a ribbon with a bright wavy hem, rays that rise straight up from it and
    // fade with height (green low, blue to violet high), and a short glow below the hem. Hems and rays
    // depend only on the column.
    struct Curtain {
        float level, height, strength;
    };
    const Curtain curtains[] = {{0.4f, 120, 0.6f}, {0.56f, 190, 1.0f}};
    for (int k = 0; k < 2; ++k) {
        const Curtain& ct = curtains[k];
        auto seed = static_cast<uint32_t>(50 + k);
        float phase = 0.37f * static_cast<float>(k);
        std::vector<float> hem(kWidth), rays(kWidth), along(kWidth);
        for (int x = 0; x < kWidth; ++x) {
            float u = static_cast<float>(x) / kWidth;
            hem[x] = kHeight * (ct.level + 0.06f * std::sin(2.0f * kPi * (u * 1.1f + phase)) +
                                0.035f * std::sin(2.0f * kPi * (u * 3.7f + 2.0f * phase)) +
                                0.015f * std::sin(2.0f * kPi * (u * 11.0f + 3.0f * phase)) +
                                0.08f * (Fbm({u * 5.0f, 3.1f * static_cast<float>(k)}, 3, seed) - 0.5f));
            float fine = Fbm({static_cast<float>(x) / 6.0f, 5.0f * static_cast<float>(k)}, 2, seed + 10);
            float broad = Fbm({static_cast<float>(x) / 45.0f, 9.0f}, 3, seed + 20);
            float streak = Clamp01(0.15f + 0.55f * fine + 0.7f * broad - 0.2f);
            rays[x] = streak * streak * 1.6f;
            // The ribbon brightens and fades along its length.
            along[x] =
                0.25f + 0.75f * SmoothStep(0.3f, 0.65f, Fbm({u * 6.0f, 7.0f + static_cast<float>(k)}, 3, seed + 30));
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                float d = hem[x] - static_cast<float>(y);  // height above the hem
                if (d < -40.0f || d > ct.height * 2.5f) continue;
                // A soft rise over the hem's few pixels, then a long fade upwards; a faint glow below.
                float rise = SmoothStep(-12.0f, 8.0f, d) * std::exp(-std::max(d, 0.0f) / (ct.height * 0.5f));
                float below = 0.25f * std::exp(std::min(d, 0.0f) / 14.0f);
                float intensity =
                    std::max(rise * Lerp(0.6f + 0.4f * rays[x], rays[x], SmoothStep(0.0f, 24.0f, d)), below);
                intensity *= along[x];
                Color tint = Ramp({{0.0f, HexColor(0x4dffa8)},
                                   {0.6f, HexColor(0x2fe0b0)},
                                   {1.3f, HexColor(0x3f8cff)},
                                   {2.2f, HexColor(0xa050ff)}},
                                  d / ct.height);
                img.SetPixel(x, y, AddLight(img.GetPixel(x, y).ToColor(), tint, 0.85f * intensity * ct.strength));
            }
    }

    // A dark ridge along the bottom, its crest catching the aurora's green.
    for (int x = 0; x < kWidth; ++x) {
        float u = static_cast<float>(x) / kWidth;
        float ridge = kHeight - 14.0f - 70.0f * SmoothStep(0.3f, 0.8f, Fbm({u * 5.0f, 0.5f}, 4, 70)) -
                      10.0f * Fbm({u * 22.0f, 2.0f}, 2, 71);
        for (int y = static_cast<int>(ridge) - 1; y < kHeight; ++y) {
            float cover = Clamp01(static_cast<float>(y) + 0.5f - ridge);
            float glow = std::exp(-(static_cast<float>(y) - ridge) / 3.0f);
            Color ground = Lerp(HexColor(0x010508), HexColor(0x1c6a50), 0.6f * glow);
            img.BlendPixel(x, y, ground, cover);
        }
    }
    return img;
}

}  // namespace

Image DrawSky(int index) {
    switch (index) {
        case 0: return NebulaSky();
        case 1: return DuskSky();
        case 2: return AuroraSky();
        default: return {};
    }
}

}  // namespace ms::match
