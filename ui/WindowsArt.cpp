/*
 * Builds small pictures from filled and stroked shapes and registers a function for each under a
 * path in the art library. A drawing function makes its own square canvas, paints back to front so
 * that later shapes cover earlier ones, and hands the image over through one shared wrapper. No
 * state passes between the drawings apart from the constant size and palette. Coordinates are
 * pixels with y growing downward, written for a canvas of 64, so changing the size constant alone
 * does not rescale the shapes.
 */
#include "ui/WindowsArt.h"

#include <array>
#include <cmath>

#include "platform/core/HexColor.h"
#include "platform/render/ArtLibrary.h"

namespace ms {

namespace {

constexpr int kSize = 64;
const Color kSteel = HexColor(0xd8dee9);
const Color kDark = HexColor(0x2e3440);
const Color kWood = HexColor(0x9a6a3a);
const Color kGold = HexColor(0xf2c14e);
const Color kRed = HexColor(0xe0434a);

// Takes the image by value, so callers move their finished canvas in instead of copying it.
ArtPiece Piece(Image image) { return {std::move(image), 64.0f}; }

/// A blade from the lower left to the upper right with a cross guard and a grip.
void DrawSword(Image& im, Color blade) {
    im.DrawLine({18, 46}, {52, 12}, 7, blade);
    im.DrawLine({52, 12}, {56, 8}, 3, blade);
    // The guard runs at right angles to the blade and is drawn after it, covering the blade's
    // lower end.
    im.DrawLine({12, 38}, {26, 52}, 5, kGold);
    im.DrawLine({8, 56}, {18, 46}, 5, kWood);
}

ArtPiece Sword() {
    Image im(kSize, kSize);
    DrawSword(im, kSteel);
    return Piece(std::move(im));
}

ArtPiece Boot(Color color) {
    Image im(kSize, kSize);
    // Shaft and foot apart: the polygon fill takes convex outlines.
    const std::array<Vec2, 4> shaft{Vec2{20, 8}, {36, 8}, {36, 44}, {18, 44}};
    const std::array<Vec2, 5> foot{Vec2{16, 40}, {36, 38}, {56, 46}, {56, 56}, {14, 56}};
    im.FillPolygon(shaft, color);
    im.FillPolygon(foot, color);
    // The sole fills y 52 to 56 across x 14 to 56, matching the bottom edge of the foot, so the
    // two must be moved together.
    im.FillRect(14, 52, 42, 4, kDark);
    for (float y : {18.0f, 26.0f}) im.DrawLine({22, y}, {34, y}, 2, kDark);
    return Piece(std::move(im));
}

ArtPiece Heart() {
    Image im(kSize, kSize);
    im.FillCircle({22, 24}, 12, kRed);
    im.FillCircle({42, 24}, 12, kRed);
    // The top corners meet the lobes' outlines: at y = 29, 5 below the centres, a circle of radius
    // 12 is about 10.9 wide to each side, giving x = 11 and x = 53.
    const std::array<Vec2, 4> tip{Vec2{11, 29}, {53, 29}, {32, 54}, {32, 54}};
    im.FillPolygon(tip, kRed);
    im.FillCircle({20, 20}, 4, {1, 1, 1, 0.5f});
    return Piece(std::move(im));
}

ArtPiece Flag() {
    Image im(kSize, kSize);
    im.DrawLine({18, 8}, {18, 58}, 4, kWood);
    // The cloth starts at x = 20, the right edge of a pole 4 wide centred on x = 18.
    const std::array<Vec2, 3> cloth{Vec2{20, 10}, {52, 20}, {20, 32}};
    im.FillPolygon(cloth, HexColor(0x5fb3f0));
    return Piece(std::move(im));
}

ArtPiece Shield(Color face) {
    Image im(kSize, kSize);
    const std::array<Vec2, 6> outline{Vec2{10, 10}, {54, 10}, {54, 30}, {32, 58}, {32, 58}, {10, 30}};
    im.FillPolygon(outline, kSteel);
    // Inset by 5 at the top and sides, which leaves the steel outline visible as a rim.
    const std::array<Vec2, 6> inner{Vec2{15, 15}, {49, 15}, {49, 29}, {32, 51}, {32, 51}, {15, 29}};
    im.FillPolygon(inner, face);
    im.DrawLine({32, 16}, {32, 48}, 3, kSteel);
    return Piece(std::move(im));
}

ArtPiece Axe() {
    Image im(kSize, kSize);
    im.DrawLine({14, 56}, {44, 14}, 5, kWood);
    // A convex blade with its cutting edge rounded off by an ellipse.
    const std::array<Vec2, 4> blade{Vec2{36, 10}, {54, 6}, {58, 26}, {40, 24}};
    im.FillPolygon(blade, kSteel);
    // Centred on the midpoint of the blade's outer edge, from (54, 6) to (58, 26).
    im.FillEllipse({56, 16}, {4, 11}, kSteel);
    return Piece(std::move(im));
}

ArtPiece Potion(Color liquid) {
    Image im(kSize, kSize);
    im.FillCircle({32, 40}, 18, {0.85f, 0.9f, 1, 0.35f});
    // Smaller and 2 lower than the glass, so the empty rim is 5 at the top but only 1 at the
    // bottom.
    im.FillCircle({32, 42}, 15, liquid);
    im.FillRect(26, 10, 12, 16, {0.85f, 0.9f, 1, 0.5f});
    im.FillRect(24, 6, 16, 6, kWood);
    im.FillCircle({25, 36}, 4, {1, 1, 1, 0.55f});
    return Piece(std::move(im));
}

ArtPiece Ring() {
    Image im(kSize, kSize);
    im.DrawCircle({32, 38}, 16, 5, kGold);
    const std::array<Vec2, 4> gem{Vec2{32, 8}, {42, 18}, {32, 28}, {22, 18}};
    // Drawn last so that the gem covers the top of the band.
    im.FillPolygon(gem, kRed);
    return Piece(std::move(im));
}

ArtPiece Bow() {
    Image im(kSize, kSize);
    // The limb as a chain of short strokes along an arc; the string straight between its tips.
    constexpr int kSteps = 16;
    Vec2 last{};
    for (int i = 0; i <= kSteps; ++i) {
        // Runs from -1.1 to 1.1 radians; i = 8 gives 0, the rightmost point (46, 32).
        const float a = -1.1f + 2.2f * static_cast<float>(i) / kSteps;
        const Vec2 p{20.0f + 26.0f * std::cos(a), 32.0f + 26.0f * std::sin(a)};
        // The first point has no predecessor, so 17 points give 16 strokes.
        if (i > 0) im.DrawLine(last, p, 5, kWood);
        last = p;
    }
    im.DrawLine({20.0f + 26.0f * std::cos(1.1f), 32.0f + 26.0f * std::sin(1.1f)},
                {20.0f + 26.0f * std::cos(-1.1f), 32.0f + 26.0f * std::sin(-1.1f)}, 2, kSteel);
    return Piece(std::move(im));
}

}  // namespace

void AddWindowsArt(ArtLibrary& art) {
    art.Add("art/windows/attack", Sword);
    art.Add("art/windows/speed", [] { return Boot(HexColor(0x8fbcbb)); });
    art.Add("art/windows/health", Heart);
    art.Add("art/windows/patrol", Flag);
    art.Add("art/windows/defend", [] { return Shield(HexColor(0x4c6fb5)); });
    art.Add("art/windows/strike", Axe);
    art.Add("art/windows/item-sword", Sword);
    art.Add("art/windows/item-shield", [] { return Shield(HexColor(0x7a4a2a)); });
    art.Add("art/windows/item-boots", [] { return Boot(HexColor(0x6a8a3a)); });
    art.Add("art/windows/item-potion", [] { return Potion(kRed); });
    art.Add("art/windows/item-ring", Ring);
    art.Add("art/windows/item-bow", Bow);
}

}  // namespace ms
