/*
 * Paints the kit's pictures in code: each painter starts from a blank image, lays shapes over one
 * another from back to front and returns the result, and the last function registers the painters
 * with the art library. Random variation comes from fixed seeds, so the sequence of draws is part
 * of a picture: adding or removing one changes whatever is drawn after it. Sheets put equal cells
 * side by side along x, and the frame helper cuts them the same way. Image y grows downwards.
 */
#include "platform/kit/KitArt.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/render/ArtLibrary.h"

namespace ms::kit::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Takes red from the top byte of the 24 bits, then green and blue: 0xff6a10 is 255, 106, 16, or
// about (1, 0.42, 0.06). Opacity is separate.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

/// Deterministic draws for the art (xorshift), so every piece looks the same on every run.
class Rng {
public:
    // Xorshift never leaves a state of 0, so a zero seed is replaced by 1.
    explicit Rng(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The upper 24 bits over 2^24 fit a float exactly and give a value from 0 up to, but not
        // including, 1.
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

// Keeps no state, so a grid point has the same value however often and in whatever order it is
// asked for. Unsigned arithmetic wraps, which makes negative coordinates usable too. The result
// lies in [0, 1).
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777216.0f;
}

/// Smooth value noise that repeats every `period` units in x and y (for tiles).
float TileNoise(Vec2 p, int period, uint32_t seed) {
    // Floor rather than a plain cast, so that -0.3 falls in cell -1 with a fraction of 0.7, not in
    // cell 0.
    int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
    float fx = p.x - static_cast<float>(x0), fy = p.y - static_cast<float>(y0);
    // In C++ the remainder of a negative number is negative, hence the second step: with period 8,
    // -1 gives -1 + 8 = 7.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    auto at = [&](int x, int y) { return Hash(wrap(x), wrap(y), seed); };
    // These weights are flat at both ends of a cell, so no crease shows where cells meet; a
    // fraction of 0.25 becomes about 0.16.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), sx), Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx), sy);
}

/// A soft light: `c` at the centre fading to nothing at `radius`.
void Glow(Image& img, Vec2 center, float radius, Color c) {
    // The loop covers only the part of the light's square that lies inside the image. The radius
    // must be above 0, as it divides below.
    int x0 = std::max(0, static_cast<int>(center.x - radius)),
        x1 = std::min(img.width() - 1, static_cast<int>(center.x + radius));
    int y0 = std::max(0, static_cast<int>(center.y - radius)),
        y1 = std::min(img.height() - 1, static_cast<int>(center.y + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Measured from the pixel's centre; squaring makes the edge soft, so halfway out a
            // quarter of the strength is left.
            float t = 1.0f - Distance(Vec2{x + 0.5f, y + 0.5f}, center) / radius;
            if (t > 0.0f) img.BlendPixel(x, y, c, t * t);
        }
}

// Angles start at +x and, with y pointing down, turn clockwise on the picture: -90 is straight up.
Vec2 Polar(Vec2 center, float degrees, float length) {
    return center + Vec2{std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f)} * length;
}

// ---- effects ---------------------------------------------------------------------------------------

ArtPiece Shell() {
    Image img(48, 20);
    // Rim at the back, body, open mouth at +x.
    img.FillRoundedRect(2, 1.5f, 7, 17, 2, Hex(0x8a6118));
    img.VerticalGradient(8, 3, 32, 14, Hex(0xf7dc86), Hex(0x8e6217));
    img.FillRoundedRect(36, 3, 8, 14, 3, Hex(0xc08a28));
    img.FillEllipse({43, 10}, {2.2f, 5.5f}, Hex(0x3b2708));
    img.FillRect(9, 3, 1.5f, 14, Hex(0x6b4a10));
    img.FillRoundedRect(11, 5, 26, 2.5f, 1.2f, Hex(0xfff4c8, 0.75f));
    img.FillRect(11, 13.5f, 26, 1.5f, Hex(0x5e400c, 0.5f));
    img.Outline(1.3f, Hex(0x2a1a04));
    return {std::move(img), 30.0f};
}

// Paints into the cell whose left edge is `ox`. The tail starts at 6 and the head ends at 38 + 14
// = 52, so the drop points to +x, the direction the spawner turns along the flight.
void BloodDrop(Image& img, float ox) {
    Vec2 tail[] = {{ox + 6, 32}, {ox + 34, 24.5f}, {ox + 34, 39.5f}};
    img.FillPolygon(tail, Hex(0x8c0a12));
    img.FillEllipse({ox + 38, 32}, {14, 8.5f}, Hex(0x9c0c14));
    img.FillEllipse({ox + 41, 32.5f}, {8, 5}, Hex(0x6e050b));
    img.FillEllipse({ox + 42, 28}, {4.5f, 2}, Hex(0xff7070, 0.55f));
}

void BloodSplat(Image& img, float ox, uint32_t seed) {
    Rng rng(seed);
    Vec2 c{ox + 32 + rng.Range(-2, 2), 32 + rng.Range(-2, 2)};
    Color body = Hex(0x8e0811), dark = Hex(0x5a0309);
    // The cast cuts off the fraction, giving 7 to 10 arms: a draw of 2.6 makes 9.
    int arms = 7 + static_cast<int>(rng.Range(0, 4));
    for (int i = 0; i < arms; ++i) {
        float a = rng.Range(0, 360), len = rng.Range(14, 27);
        Vec2 end = Polar(c, a, len);
        img.DrawLine(c, end, rng.Range(3, 6), body);
        img.FillCircle(end, rng.Range(2.0f, 4.2f), body);
        if (rng.Next() < 0.6f)
            img.FillCircle(Polar(c, a + rng.Range(-14, 14), len + rng.Range(3, 6)), rng.Range(1.0f, 2.2f), body);
    }
    img.FillCircle(c, rng.Range(12, 15), body);
    // Lumps set a little off the centre keep the core from being a perfect circle.
    for (int i = 0; i < 4; ++i) img.FillCircle(Polar(c, rng.Range(0, 360), rng.Range(3, 7)), rng.Range(6, 9), body);
    img.FillCircle(c + Vec2{1.5f, 1.5f}, rng.Range(7, 9), dark);
    img.FillEllipse(c + Vec2{-4, -5}, {4, 2}, Hex(0xff8080, 0.35f));
}

ArtPiece Blood() {
    Image img(64 * kBloodCells, 64);
    BloodDrop(img, 0);
    // Starts at 1 because cell 0 holds the drop; each cell gets its own seed and so its own shape.
    for (int i = 1; i < kBloodCells; ++i)
        BloodSplat(img, 64.0f * static_cast<float>(i), 0x51a7u + 977u * static_cast<uint32_t>(i));
    return {std::move(img), 16.0f};
}

ArtPiece MuzzleFlash() {
    // A star of uneven rays around a white-hot core; drawn turned at random, no two shots look the same.
    Image img(128, 128);
    const Vec2 c{64, 64};
    Glow(img, c, 62, Hex(0xff6a10, 0.55f));
    Rng rng(0xf1a5u);
    for (int i = 0; i < 9; ++i) {
        // Nine steps of 40 degrees close the circle. The shift of up to 10 degrees either way
        // leaves neighbours at least 20 apart, so rays never swap places.
        float a = 40.0f * static_cast<float>(i) + rng.Range(-10, 10);
        // Every third ray is long, which gives three main spikes about 120 degrees apart.
        float len = i % 3 == 0 ? rng.Range(50, 60) : rng.Range(24, 40);
        float half = rng.Range(10, 15);
        // The ray's base corners lie 12 from the centre, so the core of radius 16 painted later
        // hides them.
        Vec2 ray[] = {Polar(c, a - half * 1.6f, 12), Polar(c, a, len), Polar(c, a + half * 1.6f, 12)};
        img.FillPolygon(ray, Hex(0xff9a2a, 0.9f));
        Vec2 inner[] = {Polar(c, a - half, 8), Polar(c, a, len * 0.72f), Polar(c, a + half, 8)};
        img.FillPolygon(inner, Hex(0xffd75a));
    }
    Glow(img, c, 34, Hex(0xffe27a, 0.95f));
    img.FillCircle(c, 16, Hex(0xfff3c2));
    img.FillCircle(c, 10, Hex(0xffffff));
    return {std::move(img), 16.0f};
}

ArtPiece Dirt() {
    // A puff that swells and thins out over eight frames; the ninth cell stays empty.
    Image img(64 * kDirtCells, 64);
    const Color tones[3] = {Hex(0x8a6a44), Hex(0x6b5033), Hex(0xb39067)};
    for (int f = 0; f < 8; ++f) {
        // Dividing by 7 makes the first frame exactly 0 and the eighth exactly 1.
        const float t = static_cast<float>(f) / 7.0f;
        const Vec2 c{64.0f * static_cast<float>(f) + 32, 34};
        // The last frame keeps 1 - 0.85 = 0.15 of the opacity.
        const float fade = 1.0f - t * 0.85f;
        Rng rng(0xd1e7u);  // the same lumps in every frame, only grown
        for (int i = 0; i < 7; ++i) {
            float a = rng.Range(0, 360), spread = rng.Range(4, 12) * (0.6f + 1.4f * t);
            float r = rng.Range(7, 11) * (0.7f + 0.9f * t);
            Color tone = tones[i % 3];
            img.FillCircle(Polar(c, a, spread), r, WithAlpha(tone, 0.85f * fade));
        }
        for (int i = 0; i < 8; ++i) {
            float a = rng.Range(0, 360), d = rng.Range(10, 16) + 14 * t;
            img.FillCircle(Polar(c, a, d), rng.Range(1.2f, 2.2f) * (1.0f - 0.5f * t), WithAlpha(tones[1], fade));
        }
        Glow(img, c + Vec2{-3, -4}, 12 + 8 * t, Hex(0xe6cfa8, 0.35f * fade));
    }
    return {std::move(img), 16.0f};
}

// Paints four pictures around x = 16, 48, 80 and 112, one for each 32-pixel cell, so each must
// stay near its own centre.
ArtPiece GroundBits() {
    Image img(32 * kGroundBitCells, 32);
    // Pebbles.
    const Vec2 stones[] = {{12, 17}, {20, 13}, {19, 21}};
    const float radii[] = {5.5f, 4.0f, 3.2f};
    for (int i = 0; i < 3; ++i) {
        // The shadow is slightly larger than the stone and shifted down and to the right, so only
        // a rim of it shows.
        img.FillEllipse(stones[i] + Vec2{0.8f, 1.2f}, {radii[i] + 0.6f, radii[i] * 0.8f + 0.6f}, Hex(0x1f2a18, 0.5f));
        img.FillEllipse(stones[i], {radii[i], radii[i] * 0.8f}, Hex(0x8f9296));
        img.FillEllipse(stones[i] + Vec2{-1, -1}, {radii[i] * 0.5f, radii[i] * 0.35f}, Hex(0xd3d6da, 0.8f));
    }
    // A tuft of grass.
    Rng rng(0x6a55u);
    for (int i = 0; i < 9; ++i) {
        Vec2 base{48 + rng.Range(-5, 5), 27};
        // The minus sign makes the blades rise, as y grows downwards.
        Vec2 tip = base + Vec2{rng.Range(-9, 9), -rng.Range(12, 22)};
        img.DrawLine(base, tip, rng.Range(1.4f, 2.4f), i % 2 ? Hex(0x5f9e3a) : Hex(0x8ac24e));
    }
    // A fallen leaf with its vein.
    img.FillEllipse({80, 16}, {11, 6}, Hex(0xd9822b));
    img.FillEllipse({78, 14}, {6, 2.5f}, Hex(0xf2b155, 0.8f));
    img.DrawLine({69, 16}, {91, 16}, 1.2f, Hex(0x8a4a16));
    // A small white flower.
    for (int i = 0; i < 5; ++i)
        img.FillCircle(Polar({112, 16}, 72.0f * static_cast<float>(i) - 90, 4.5f), 3.6f, Hex(0xf4f1e8));
    // Painted after the petals to cover the gap between them: they reach in only to 4.5 - 3.6 =
    // 0.9 from the centre.
    img.FillCircle({112, 16}, 2.6f, Hex(0xf5c542));
    img.Outline(0.8f, Hex(0x1b2414, 0.6f));
    return {std::move(img), 16.0f};
}

ArtPiece Streak() {
    // Bright along its middle and fading towards both long edges and to nothing at its tail (top).
    Image img(16, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 16; ++x) {
            // Symmetrical about the middle: columns 0 and 15 give 0.0625, columns 7 and 8 give
            // 0.9375.
            float across = 1.0f - std::abs((static_cast<float>(x) + 0.5f) / 8.0f - 1.0f);
            float along = static_cast<float>(y) / 127.0f;
            // The lengthwise factor runs from 0.15 in the top row to 1 in the bottom row.
            float a = across * across * (0.15f + 0.85f * along);
            Color c = Lerp(Hex(0xffb040), Hex(0xfffbe8), across * across);
            img.SetPixel(x, y, Color{c.r, c.g, c.b, Clamp01(a)});
        }
    return {std::move(img), 16.0f};
}

// ---- the gallery's pieces --------------------------------------------------------------------------

ArtPiece Floor() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            Vec2 p{static_cast<float>(x), static_cast<float>(y)};
            // Three layers of noise from coarse to fine, with weights adding up to 1. Divisor
            // times period is 128 in each (16 * 8, 8 * 16, 4 * 32), the tile's width; changing one
            // without the other would break the repeat.
            float n = 0.55f * TileNoise(p / 16.0f, 8, 11) + 0.3f * TileNoise(p / 8.0f, 16, 12) +
                      0.15f * TileNoise(p / 4.0f, 32, 13);
            float grain = Hash(x, y, 7) * 0.06f;
            // Stretches the contrast: noise up to 0.25 is the dark green, from 0.875 the light
            // one, and 0.5 lies 0.4 of the way.
            Color c = Lerp(Hex(0x3d6330), Hex(0x6f9a48), Clamp01((n - 0.25f) * 1.6f));
            img.SetPixel(x, y, Color{c.r + grain, c.g + grain, c.b + grain * 0.5f, 1});
        }
    // Blades of grass; each is drawn at its wrapped copies too, so the tile meets itself without a seam.
    Rng rng(0x9a55u);
    for (int i = 0; i < 60; ++i) {
        Vec2 base{rng.Range(0, 128), rng.Range(0, 128)};
        Vec2 tip = base + Vec2{rng.Range(-3, 3), -rng.Range(4, 8)};
        Color c = rng.Next() < 0.5f ? Hex(0x86b856, 0.7f) : Hex(0x2f4f26, 0.6f);
        for (float dx : {-128.0f, 0.0f, 128.0f})
            for (float dy : {-128.0f, 0.0f, 128.0f}) img.DrawLine(base + Vec2{dx, dy}, tip + Vec2{dx, dy}, 1.1f, c);
    }
    return {std::move(img), 8.0f};
}

ArtPiece Dummy() {
    Image img(96, 128);
    const Color ink = Hex(0x1c140c);
    img.FillEllipse({48, 121}, {26, 5}, Hex(0x000000, 0.3f));
    img.FillRoundedRect(43, 78, 10, 44, 3, Hex(0x7a4f2a));
    img.FillRect(45, 78, 2.5f, 44, Hex(0xa8743f));
    img.FillRoundedRect(8, 46, 80, 9, 4, Hex(0x8a5a30));  // the arms' bar
    for (float x : {10.0f, 86.0f}) {
        img.FillCircle({x, 50.5f}, 7, Hex(0xd8b264));
        // Five straws fan out from -50 to 50 degrees around the outward direction, which is 180
        // for the left hand and 0 for the right.
        for (int i = 0; i < 5; ++i)
            img.DrawLine({x, 50.5f},
                         Polar({x, 50.5f}, (x < 48 ? 180.0f : 0.0f) + 25.0f * static_cast<float>(i - 2), 10), 1.2f,
                         Hex(0xeccd85));
    }
    img.FillRoundedRect(24, 36, 48, 50, 16, Hex(0xd9b26f));  // the straw sack
    img.VerticalGradient(30, 40, 36, 6, Hex(0xf0d391, 0.7f), Hex(0xd9b26f, 0.0f));
    for (float y : {52.0f, 70.0f}) img.DrawLine({28, y}, {68, y}, 1.4f, Hex(0x9b7435));
    for (int i = 0; i < 8; ++i) img.DrawLine({30.0f + 5.0f * i, 49}, {31.0f + 5.0f * i, 55}, 1.0f, Hex(0x7b5a26));
    img.FillCircle({48, 22}, 18, Hex(0xdcb878));  // the head with a painted target
    img.FillCircle({48, 22}, 12, Hex(0xe8e0d0));
    img.FillCircle({48, 22}, 8.5f, Hex(0xc8302c));
    img.FillCircle({48, 22}, 5, Hex(0xe8e0d0));
    img.FillCircle({48, 22}, 2.4f, Hex(0xc8302c));
    img.FillEllipse({41, 13}, {5, 2.5f}, Hex(0xffffff, 0.35f));
    img.Outline(2.2f, ink);
    return {std::move(img), 6.0f, {0.5f, 0.06f}};
}

ArtPiece Turret() {
    Image img(96, 48);
    img.FillEllipse({30, 27}, {21, 19}, Hex(0x000000, 0.3f));
    img.VerticalGradient(26, 17, 60, 14, Hex(0xa8b3c2), Hex(0x3b4350));
    img.FillRect(30, 19, 54, 2.2f, Hex(0xe9f0f8, 0.7f));
    img.FillRoundedRect(80, 14, 14, 20, 3, Hex(0x2d333d));  // muzzle brake
    img.FillRect(83, 16, 2, 16, Hex(0x11151b));
    img.FillRect(88, 16, 2, 16, Hex(0x11151b));
    img.FillCircle({28, 24}, 19, Hex(0x4a5463));
    img.FillCircle({28, 24}, 13, Hex(0x6c7888));
    img.FillCircle({24, 20}, 5, Hex(0xc5d0dc, 0.7f));
    img.FillCircle({28, 24}, 3.5f, Hex(0xff8a3a));
    img.Outline(1.8f, Hex(0x0e1116));
    // The fractions name the point (28, 24) of the 96 by 48 image, the centre of the round body;
    // if the circles move, this must follow.
    return {std::move(img), 6.0f, {28.0f / 96.0f, 0.5f}};
}

ArtPiece Coin(int frame) {
    // A gold coin turning about its vertical axis: its width follows |cos| of the turn.
    Image img(64, 64);
    // The frames cover half a turn. As |cos| repeats every half turn, the first frame follows the
    // last without a jump.
    const float turn = static_cast<float>(frame) * kPi / static_cast<float>(kCoinFrames);
    // Half the coin's width; the minimum of 3 keeps it visible when it is edge-on.
    const float w = std::max(3.0f, 26.0f * std::abs(std::cos(turn)));
    const Vec2 c{32, 32};
    img.FillEllipse(c + Vec2{1.5f, 1.5f}, {w + 2.5f, 27.5f}, Hex(0x7a4b08));  // the rim's thickness
    img.FillEllipse(c, {w, 26}, Hex(0xf0b429));
    img.FillEllipse(c, {w * 0.78f, 20}, Hex(0xd99413));
    // A coin turned further than about 62 degrees is too narrow for the star, so it is left out.
    if (w > 12.0f) {
        Vec2 star[10];
        for (int i = 0; i < 10; ++i) {
            // Even points are the tips and odd ones the notches between them, with the first tip
            // straight up.
            float a = 36.0f * static_cast<float>(i) - 90.0f, r = i % 2 ? 5.5f : 12.0f;
            Vec2 p = Polar({0, 0}, a, r);
            // Only x is squeezed, by the coin's own ratio: at a half width of 13 the star is half
            // as wide.
            star[i] = c + Vec2{p.x * w / 26.0f, p.y};
        }
        // Each tip makes two triangles with the centre, one to either neighbouring notch. Adding 9
        // modulo 10 steps back by one without going below 0: tip 0 uses points 1 and 9.
        for (int i = 0; i < 10; i += 2) {
            Vec2 tri[] = {c, star[i], star[(i + 1) % 10]};
            Vec2 tri2[] = {c, star[(i + 9) % 10], star[i]};
            img.FillPolygon(tri, Hex(0xffe08a));
            img.FillPolygon(tri2, Hex(0xffe08a));
        }
    }
    img.FillEllipse(c + Vec2{-w * 0.35f, -12}, {std::max(1.0f, w * 0.22f), 5}, Hex(0xffffff, 0.6f));
    img.Outline(1.6f, Hex(0x3d2604));
    return {std::move(img), 4.0f};
}

}  // namespace

// Registration builds its names here too, so a change of the pattern stays consistent.
std::string CoinFrame(int index) { return "art/kit/coin-" + std::to_string(index); }

// Frame 3 of a sheet with 64-pixel cells starts at (192, 0). The size must match the spacing the
// painter used, and a count of 0 gives an empty list.
std::vector<MeshParticleFrame> SheetFrames(int cells, float cellSize) {
    std::vector<MeshParticleFrame> frames;
    for (int i = 0; i < cells; ++i) frames.push_back({{cellSize * static_cast<float>(i), 0}, {cellSize, cellSize}});
    return frames;
}

void AddKitArt(ArtLibrary& art) {
    art.Add(kShell, Shell);
    art.Add(kBlood, Blood);
    art.Add(kMuzzleFlash, MuzzleFlash);
    art.Add(kDirt, Dirt);
    art.Add(kGroundBits, GroundBits);
    art.Add(kFloor, Floor);
    art.Add(kDummy, Dummy);
    art.Add(kTurret, Turret);
    art.Add(kStreak, Streak);
    // The index is captured by value, so each painter keeps its own frame number after the loop
    // has moved on.
    for (int i = 0; i < kCoinFrames; ++i) art.Add(CoinFrame(i), [i] { return Coin(i); });
}

}  // namespace ms::kit::art
