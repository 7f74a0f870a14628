#include "match/art/MatchArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "match/art/Paint.h"
#include "match/art/SkyArt.h"
#include "platform/render/ArtLibrary.h"

namespace ms::match {
namespace {

using namespace paint;

constexpr float kPi = std::numbers::pi_v<float>;

// One ink for every outline and icon shadow, so the pieces read as one set against any sky.
constexpr Color kInk = HexColor(0x0c0a18);
constexpr Color kWhite = HexColor(0xffffff);
// The touch controls and panels share the cyan of the platforms' lit edge.
constexpr Color kUiLine = HexColor(0xbfefff);
constexpr Color kUiFill = HexColor(0x0a1424);
constexpr Color kCyan = HexColor(0x5fe3ff);

Vec2 Direction(float degrees) { return {std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f)}; }

// ---- world pieces --------------------------------------------------------------------------------------

ArtPiece PlatformTile() {
    // 2 x 1 world units at 64 pixels per unit. The tile is mirror-symmetric about its vertical centre line
    // (column i equals column 127 - i), so where two copies meet their edge columns form a mirror pair and
    // the pattern runs on without a seam.
    constexpr float W = 128;
    Image img(128, 64);

    // Deck plate with its lit top edge.
    img.VerticalGradient(0, 0, W, 36, HexColor(0x6d83a0), HexColor(0x3a4760));
    img.FillRect(0, 0, W, 2, HexColor(0xf2fbff));
    img.FillRect(0, 2, W, 3, kCyan);
    img.FillRect(0, 5, W, 1.5f, HexColor(0x24546e));
    // Plate seams: one on the tile's edges (half on each side) and one in the middle, with bevel lights.
    for (float x : {-1.0f, 63.0f, 127.0f}) img.FillRect(x, 6.5f, 2, 28, HexColor(0x1b2232));
    for (float x : {1.0f, 62.0f, 65.0f, 126.0f}) img.FillRect(x, 6.5f, 1, 28, HexColor(0x9fb4cc, 0.55f));
    // Two recessed light slots and four rivets, placed in mirror pairs.
    for (float x : {16.0f, 82.0f}) {
        img.FillRoundedRect(x, 14, 30, 12, 4, HexColor(0x121826));
        img.FillRoundedRect(x, 24.5f, 30, 1.5f, 0.7f, HexColor(0x9fb4cc, 0.5f));
        img.FillRoundedRect(x + 3, 18.5f, 24, 3, 1.5f, HexColor(0x7ff0ff, 0.85f));
    }
    for (float x : {8.0f, 54.0f, 74.0f, 120.0f}) {
        img.FillCircle({x, 21.2f}, 2.8f, HexColor(0x1b2232));
        img.FillCircle({x, 20}, 2.4f, HexColor(0xb4c6da));
        img.FillCircle({x, 19.2f}, 1.0f, HexColor(0xffffff, 0.8f));
    }
    img.FillRect(0, 31, W, 1, HexColor(0x2c3649));
    // Lip, then the girder underneath: two chords, posts and cross braces with open gaps between them.
    img.FillRect(0, 34, W, 3, HexColor(0x151b28));
    img.FillRect(0, 34, W, 1, HexColor(0x8da2bb, 0.5f));
    img.FillRect(0, 37, W, 22, HexColor(0x0b0f18, 0.55f));
    for (int cell = 0; cell < 4; ++cell) {
        float x0 = 32.0f * static_cast<float>(cell);
        img.DrawLine({x0 + 3, 40}, {x0 + 29, 56}, 3, HexColor(0x35425c));
        img.DrawLine({x0 + 29, 40}, {x0 + 3, 56}, 3, HexColor(0x35425c));
    }
    for (float x : {-1.5f, 30.5f, 62.5f, 94.5f, 126.5f}) img.FillRect(x, 37, 3, 22, HexColor(0x2a3448));
    img.FillRect(0, 37, W, 3, HexColor(0x2d3850));
    img.FillRect(0, 56, W, 3, HexColor(0x2d3850));
    img.FillRect(0, 59, W, 4, HexColor(0x080b12));
    img.FillRect(0, 59, W, 1, HexColor(0x46577a));
    // Amber running lights under the deck.
    for (float x : {32.0f, 96.0f}) {
        Glow(img, {x, 48}, 7, HexColor(0xffb347, 0.8f));
        img.FillCircle({x, 48}, 2.0f, HexColor(0xffe0a0));
    }
    return {std::move(img), 64.0f};
}

ArtPiece DeckTile() {
    // A deck that decks can hang over: the platform's plate without its girder, 2 x 0.34 world units at 64
    // pixels per unit, so the marine fits under one deck standing on the next. Mirror-symmetric about its
    // vertical centre line, like the platform, so copies meet without a seam.
    constexpr float W = 128;
    Image img(128, 22);
    img.VerticalGradient(0, 0, W, 18, HexColor(0x6d83a0), HexColor(0x3a4760));
    img.FillRect(0, 0, W, 2, HexColor(0xf2fbff));
    img.FillRect(0, 2, W, 3, kCyan);
    img.FillRect(0, 5, W, 1.5f, HexColor(0x24546e));
    for (float x : {-1.0f, 63.0f, 127.0f}) img.FillRect(x, 6.5f, 2, 11, HexColor(0x1b2232));
    for (float x : {1.0f, 62.0f, 65.0f, 126.0f}) img.FillRect(x, 6.5f, 1, 11, HexColor(0x9fb4cc, 0.55f));
    for (float x : {18.0f, 84.0f}) {
        img.FillRoundedRect(x, 9, 26, 6, 3, HexColor(0x121826));
        img.FillRoundedRect(x + 3, 11, 20, 2, 1, HexColor(0x7ff0ff, 0.85f));
    }
    for (float x : {8.0f, 54.0f, 74.0f, 120.0f}) {
        img.FillCircle({x, 12.2f}, 2.4f, HexColor(0x1b2232));
        img.FillCircle({x, 11.2f}, 2.0f, HexColor(0xb4c6da));
        img.FillCircle({x, 10.6f}, 0.8f, HexColor(0xffffff, 0.8f));
    }
    // The lip under the plate.
    img.FillRect(0, 17, W, 5, HexColor(0x151b28));
    img.FillRect(0, 17, W, 1, HexColor(0x8da2bb, 0.5f));
    img.FillRect(0, 21, W, 1, HexColor(0x080b12));
    return {std::move(img), 64.0f};
}

// Where the ship's portholes and core sit (facing right); the menu emblem lights the same spots.
constexpr int kPortholes = 7;
constexpr Vec2 kShipCore{292, 256};
Vec2 Porthole(int i) {
    float x = 186.0f + 40.0f * static_cast<float>(i);
    float t = (x - 290.0f) / 190.0f;
    return {x, 212.0f + 12.0f * t * t};
}

struct ShipColours {
    Color hullLight, hull, hullDark, limb, glass, window, core, coreGlow, engine;
};

// A mother ship facing right (+x), 512 x 384 pixels: a bulbous organic stern with spines and tentacles, a
// long hull ending in a beak, a glass canopy, a row of portholes and a glowing core in the belly.
Image DrawShip(const ShipColours& k) {
    constexpr int W = 512, H = 384;
    Image out(W, H);

    // Spines and tentacles sit behind the hull.
    Image limbs(W, H);
    auto limb = [&](Vec2 a, Vec2 b, Vec2 c, float r0, float r1) {
        auto points = Curve(a, b, c, 24);
        FillStroke(limbs, points, r0, r1, k.limb);
    };
    limb({210, 250}, {178, 318}, {118, 360}, 17, 3);
    limb({268, 262}, {262, 330}, {226, 372}, 16, 3);
    limb({326, 255}, {350, 316}, {334, 364}, 14, 3);
    limb({132, 132}, {100, 84}, {52, 50}, 18, 2.5f);
    limb({190, 112}, {170, 62}, {130, 22}, 15, 2.5f);
    limb({246, 100}, {240, 62}, {214, 30}, 11, 2.5f);
    RimLight(limbs, {-4, 4}, WithAlpha(k.hullLight, 0.65f));
    RimLight(limbs, {4, -4}, WithAlpha(k.hullDark, 0.7f));
    limbs.Outline(3, kInk);
    out.Blit(limbs, 0, 0);

    // The engine's light spills out behind the stern.
    Glow(out, {60, 189}, 58, WithAlpha(k.engine, 0.95f));

    Image hull(W, H);
    hull.FillEllipse({152, 190}, {110, 92}, k.hull);
    hull.FillEllipse({288, 202}, {190, 72}, k.hull);
    hull.FillEllipse({258, 142}, {118, 58}, k.hull);
    auto beak = Curve({382, 198}, {452, 190}, {500, 214}, 24);
    FillStroke(hull, beak, 56, 5, k.hull);
    hull.FillRoundedRect(26, 160, 52, 58, 22, k.hullDark);

    Image shade(W, H);
    shade.VerticalGradient(0, 40, W, 140, WithAlpha(k.hullLight, 0.6f), WithAlpha(k.hullLight, 0.0f));
    shade.VerticalGradient(0, 190, W, 90, WithAlpha(k.hullDark, 0.0f), WithAlpha(k.hullDark, 0.9f));
    shade.FillRect(0, 280, W, H - 280, WithAlpha(k.hullDark, 0.9f));
    // A soft sheen along the back gives the hull its roundness.
    shade.FillEllipse({250, 112}, {86, 13}, WithAlpha(kWhite, 0.16f));
    shade.FillEllipse({150, 132}, {50, 12}, WithAlpha(kWhite, 0.12f));
    // Plate seams follow the hull's curves; ribs ring the stern.
    for (const auto& seam : {Curve({96, 206}, {290, 244}, {478, 208}), Curve({150, 166}, {290, 176}, {430, 164}),
                             Curve({190, 116}, {260, 100}, {350, 122})})
        FillStroke(shade, seam, 1.5f, 1.5f, WithAlpha(kInk, 0.45f));
    for (float x : {92.0f, 130.0f, 168.0f}) {
        auto rib = Curve({x + 14, 108}, {x - 16, 190}, {x + 14, 272});
        FillStroke(shade, rib, 1.6f, 1.6f, WithAlpha(kInk, 0.4f));
    }
    Rng rng(17);
    for (int i = 0; i < 22; ++i) {
        Vec2 p{rng.Range(70, 230), rng.Range(120, 250)};
        shade.FillEllipse(p, {rng.Range(3, 7), rng.Range(2, 4)}, WithAlpha(k.hullDark, 0.35f));
    }
    PaintInside(hull, shade);
    RimLight(hull, {-6, 6}, WithAlpha(k.hullLight, 0.85f));
    RimLight(hull, {5, -5}, WithAlpha(kInk, 0.35f));
    hull.Outline(3.5f, kInk);
    out.Blit(hull, 0, 0);

    // Exhaust nozzle ring.
    out.FillEllipse({34, 189}, {10, 22}, kInk);
    out.FillEllipse({34, 189}, {6, 17}, k.engine);
    out.FillEllipse({33, 189}, {3, 10}, kWhite);

    // Canopy.
    Image glass(W, H);
    glass.FillEllipse({356, 152}, {56, 30}, k.glass);
    Image gloss(W, H);
    gloss.VerticalGradient(0, 122, W, 60, WithAlpha(kWhite, 0.35f), WithAlpha(k.hullDark, 0.55f));
    gloss.FillEllipse({368, 138}, {26, 6}, WithAlpha(kWhite, 0.75f));
    PaintInside(glass, gloss);
    glass.Outline(3, kInk);
    out.Blit(glass, 0, 0);

    // Portholes along the flank, following the hull's sag.
    for (int i = 0; i < kPortholes; ++i) {
        Vec2 p = Porthole(i);
        Glow(out, p, 16, WithAlpha(k.window, 0.55f));
        out.FillEllipse(p, {8, 6}, kInk);
        out.FillEllipse(p, {5.5f, 3.8f}, k.window);
        out.FillEllipse(p - Vec2{1.5f, 1.2f}, {2.2f, 1.3f}, WithAlpha(kWhite, 0.85f));
    }

    // The core: a glowing eye in the belly.
    Vec2 core = kShipCore;
    out.FillEllipse(core, {46, 31}, kInk);
    out.FillEllipse(core, {42, 27}, k.hullDark);
    Glow(out, core, 74, WithAlpha(k.coreGlow, 0.7f));
    out.FillEllipse(core, {30, 20}, k.coreGlow);
    out.RadialGradient(core, 17, kWhite, k.core);
    out.DrawCircle(core, 24, 2, WithAlpha(kWhite, 0.6f));
    return out;
}

const ShipColours kVioletShip{HexColor(0xc6a0ff), HexColor(0x6c40a8), HexColor(0x261245),
                              HexColor(0x8a3fb4), HexColor(0xa8f4ff), HexColor(0xffe27a),
                              HexColor(0xff7af2), HexColor(0xff3fd8), HexColor(0xffa04a)};
const ShipColours kTealShip{HexColor(0x8ffbe8), HexColor(0x1f8088), HexColor(0x0a3236),
                            HexColor(0x2aa68c), HexColor(0xd6b4ff), HexColor(0xfff2a8),
                            HexColor(0x9dffcf), HexColor(0x22ffb0), HexColor(0x7affff)};

// Both ships face the level's centre: the left one faces right, the right one is drawn mirrored.
ArtPiece MotherShipLeft() { return {DrawShip(kVioletShip), 128.0f}; }
ArtPiece MotherShipRight() { return {MirrorX(DrawShip(kTealShip)), 128.0f}; }

ArtPiece Bullet() {
    // 0.4 x 0.15 world units; the head is at the right so the bullet points along +x.
    Image img(64, 24);
    Glow(img, {48, 12}, 12, HexColor(0xffb020, 0.9f));
    std::array<Vec2, 2> trail{Vec2{3, 12}, Vec2{48, 12}};
    FillStroke(img, trail, 0.8f, 5.5f, HexColor(0xff7a1a, 0.75f));
    std::array<Vec2, 2> streak{Vec2{12, 12}, Vec2{49, 12}};
    FillStroke(img, streak, 0.5f, 3.6f, HexColor(0xfff0a0));
    img.FillCircle({50, 12}, 3.8f, kWhite);
    return {std::move(img), 160.0f};
}

ArtPiece BigBullet() {
    // 0.5 world units across: a plasma ball in the big gun's blue.
    Image img(64, 64);
    Vec2 c{32, 32};
    Glow(img, c, 31, HexColor(0x3b8cff, 0.95f));
    img.FillCircle(c, 17, HexColor(0x4aa2ff));
    img.RadialGradient(c, 13, kWhite, HexColor(0x9fd6ff));
    for (int arm = 0; arm < 3; ++arm) {
        std::vector<Vec2> arc;
        for (int s = 0; s <= 12; ++s)
            arc.push_back(c + Direction(120.0f * static_cast<float>(arm) + 8.0f * static_cast<float>(s)) * 21.0f);
        FillStroke(img, arc, 2.0f, 0.5f, HexColor(0xdff2ff, 0.85f));
    }
    img.FillEllipse({26, 25}, {5, 3}, WithAlpha(kWhite, 0.8f));
    return {std::move(img), 128.0f};
}

using IconPainter = std::function<void(Image&, Vec2 offset, Color)>;

// A 0.75-unit glowing crate in the gun's colour with a white icon; the icon is drawn twice, first as a
// shadow, so it reads on the coloured panel at phone size.
ArtPiece Pickup(Color base, const IconPainter& icon) {
    Image img(96, 96);
    Glow(img, {48, 48}, 48, WithAlpha(base, 0.6f));
    Image crate(96, 96);
    crate.FillRoundedRect(14, 14, 68, 68, 16, base);
    Image shade(96, 96);
    shade.VerticalGradient(14, 14, 68, 68, WithAlpha(kWhite, 0.3f), WithAlpha(kInk, 0.35f));
    PaintInside(crate, shade);
    RimLight(crate, {3, 3}, WithAlpha(kWhite, 0.6f));
    RimLight(crate, {-3, -3}, WithAlpha(kInk, 0.35f));
    crate.FillRoundedRect(23, 23, 50, 50, 10, Scaled(base, 0.32f));
    for (Vec2 bolt : {Vec2{19, 19}, Vec2{77, 19}, Vec2{19, 77}, Vec2{77, 77}})
        crate.FillCircle(bolt, 2, WithAlpha(kWhite, 0.7f));
    crate.Outline(3, kInk);
    img.Blit(crate, 0, 0);
    icon(img, {0, 2}, WithAlpha(kInk, 0.8f));
    icon(img, {0, 0}, kWhite);
    img.FillEllipse({42, 27}, {16, 3}, WithAlpha(kWhite, 0.3f));
    return {std::move(img), 128.0f};
}

void SpreadIcon(Image& img, Vec2 o, Color c) {
    // A fan of three shots from one muzzle.
    Vec2 muzzle = Vec2{48, 66} + o;
    for (float degrees : {-140.0f, -90.0f, -40.0f}) {
        Vec2 end = muzzle + Direction(degrees) * 27.0f;
        img.DrawLine(muzzle, end, 5, c);
        img.FillCircle(end, 4.5f, c);
    }
    img.FillCircle(muzzle, 5, c);
}

void MegaIcon(Image& img, Vec2 o, Color c) {
    // Triple chevrons: rapid fire.
    for (int i = 0; i < 3; ++i) {
        float x = 31.0f + 11.0f * static_cast<float>(i);
        std::array<Vec2, 3> chevron{Vec2{x, 35} + o, Vec2{x + 11, 48} + o, Vec2{x, 61} + o};
        FillStroke(img, chevron, 3.3f, 3.3f, c);
    }
}

void BigIcon(Image& img, Vec2 o, Color c) {
    // One big ball with speed lines behind it.
    img.FillCircle(Vec2{54, 48} + o, 13, c);
    for (float y : {40.0f, 48.0f, 56.0f}) {
        float inset = y == 48.0f ? 0.0f : 3.0f;
        img.DrawLine(Vec2{27 + inset, y} + o, Vec2{36, y} + o, 3.5f, c);
    }
}

ArtPiece Explosion() {
    // 1.5 world units: smoke puffs round the rim, fire inside, a white-hot core and sparks.
    Image img(192, 192);
    Vec2 c{96, 96};
    Rng rng(7);
    auto ring = [&](int count, float dMin, float dMax, float rMin, float rMax, Color a, Color b) {
        for (int i = 0; i < count; ++i) {
            float angle = 360.0f * static_cast<float>(i) / static_cast<float>(count) + rng.Range(-10, 10);
            img.FillCircle(c + Direction(angle) * rng.Range(dMin, dMax), rng.Range(rMin, rMax), Lerp(a, b, rng.Next()));
        }
    };
    ring(16, 48, 60, 20, 27, HexColor(0x3b302e, 0.85f), HexColor(0x6e5d57, 0.85f));
    img.Outline(2, WithAlpha(kInk, 0.7f));
    ring(12, 28, 40, 22, 29, HexColor(0xd8381a), HexColor(0xf05a1e));
    ring(9, 12, 22, 20, 26, HexColor(0xff8a1e), HexColor(0xffa52a));
    img.FillCircle(c, 34, HexColor(0xffc93a));
    Glow(img, c, 62, HexColor(0xfff2b0, 0.7f));
    img.FillCircle(c, 18, HexColor(0xfffbe8));
    for (int i = 0; i < 10; ++i) {
        Vec2 d = Direction(36.0f * static_cast<float>(i) + rng.Range(-12, 12));
        std::array<Vec2, 2> spark{c + d * 60.0f, c + d * rng.Range(76, 88)};
        FillStroke(img, spark, 2.6f, 0.8f, HexColor(0xffe38a));
    }
    return {std::move(img), 128.0f};
}

ArtPiece SoftGlow() {
    // A white light for the game to tint and pulse (ship cores, muzzle flashes).
    Image img(64, 64);
    Glow(img, {32, 32}, 32, kWhite);
    return {std::move(img), 64.0f};
}

// ---- controls and panels ---------------------------------------------------------------------------------

ArtPiece Arrow() {
    // Points right; the game turns it towards the enemy.
    Image shape(64, 64);
    Color base = HexColor(0xff6a2a);
    shape.FillRoundedRect(7, 25, 30, 14, 4, base);
    std::array<Vec2, 3> head{Vec2{28, 9}, Vec2{58, 32}, Vec2{28, 55}};
    shape.FillPolygon(head, base);
    Image shade(64, 64);
    shade.VerticalGradient(0, 9, 64, 46, HexColor(0xffe36a), HexColor(0xff3a1c));
    PaintInside(shape, shade);
    RimLight(shape, {2, 3}, WithAlpha(kWhite, 0.75f));
    shape.Outline(3, kInk);
    return {std::move(shape), 100.0f};
}

ArtPiece JoystickBase() {
    Image img(220, 220);
    Vec2 c{110, 110};
    img.FillCircle(c, 104, WithAlpha(kUiFill, 0.38f));
    img.DrawCircle(c, 62, 2, WithAlpha(kUiLine, 0.22f));
    img.DrawCircle(c, 96, 1.5f, WithAlpha(kUiLine, 0.3f));
    img.DrawCircle(c, 104, 5, WithAlpha(kUiLine, 0.75f));
    for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f}) {
        Vec2 d = Direction(degrees), side{-d.y, d.x};
        std::array<Vec2, 3> caret{c + d * 89.0f, c + d * 76.0f + side * 9.0f, c + d * 76.0f - side * 9.0f};
        img.FillPolygon(caret, WithAlpha(kUiLine, 0.6f));
    }
    return {std::move(img), 100.0f};
}

ArtPiece JoystickHandle() {
    Image img(110, 110);
    Vec2 c{55, 55};
    img.FillCircle(c + Vec2{0, 3}, 49, HexColor(0x000000, 0.3f));
    Vec2 light = c + Vec2{-14, -16};
    ShadePixels(img, 5, 5, 105, 105, [&](float px, float py) {
        Vec2 p{px, py};
        Color col = Lerp(HexColor(0xeefaff), HexColor(0x5f8fb0), Clamp01(Distance(p, light) / 80.0f));
        return WithAlpha(col, 0.9f * Coverage(Distance(p, c) - 47.0f));
    });
    img.DrawCircle(c, 46, 3, WithAlpha(kWhite, 0.9f));
    img.DrawCircle(c, 29, 2, HexColor(0x4f8fb8, 0.6f));
    img.FillEllipse(c + Vec2{-8, -22}, {20, 8}, WithAlpha(kWhite, 0.4f));
    return {std::move(img), 100.0f};
}

ArtPiece TouchButton(Color ring, const IconPainter& icon) {
    Image img(150, 150);
    Vec2 c{75, 75};
    img.FillCircle(c, 68, WithAlpha(kUiFill, 0.42f));
    img.DrawCircle(c, 60, 1.5f, WithAlpha(ring, 0.35f));
    img.DrawCircle(c, 68, 5, WithAlpha(ring, 0.85f));
    icon(img, {0, 3}, WithAlpha(kInk, 0.45f));
    icon(img, {0, 0}, WithAlpha(kWhite, 0.95f));
    return {std::move(img), 100.0f};
}

void JumpIcon(Image& img, Vec2 o, Color c) {
    std::array<Vec2, 3> big{Vec2{47, 86} + o, Vec2{75, 57} + o, Vec2{103, 86} + o};
    FillStroke(img, big, 6.5f, 6.5f, c);
    std::array<Vec2, 3> small{Vec2{56, 104} + o, Vec2{75, 85} + o, Vec2{94, 104} + o};
    FillStroke(img, small, 4.5f, 4.5f, WithAlpha(c, c.a * 0.55f));
}

void ShootIcon(Image& img, Vec2 o, Color c) {
    Vec2 center = Vec2{75, 75} + o;
    img.DrawCircle(center, 27, 6, c);
    for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f}) {
        Vec2 d = Direction(degrees);
        img.DrawLine(center + d * 17.0f, center + d * 43.0f, 6, c);
    }
    img.FillCircle(center, 5, c);
}

ArtPiece Panel() {
    Image img(512, 320);
    img.FillRoundedRect(8, 14, 498, 302, 30, HexColor(0x000000, 0.35f));
    Image body(512, 320);
    body.FillRoundedRect(4, 4, 504, 304, 30, HexColor(0x0b1426, 0.9f));
    Image shade(512, 320);
    shade.VerticalGradient(0, 4, 512, 130, HexColor(0x2a4670, 0.55f), HexColor(0x2a4670, 0.0f));
    PaintInside(body, shade);
    img.Blit(body, 0, 0);
    StrokeRoundedRect(img, 5.5f, 5.5f, 501, 301, 28.5f, 3, WithAlpha(kCyan, 0.75f));
    StrokeRoundedRect(img, 14, 14, 484, 284, 21, 1.5f, WithAlpha(kWhite, 0.12f));
    img.FillRoundedRect(186, 3, 140, 6, 3, kCyan);
    return {std::move(img), 100.0f};
}

ArtPiece Button() {
    Image img(360, 90);
    img.FillRoundedRect(6, 10, 348, 78, 28, HexColor(0x000000, 0.35f));
    Image b(360, 90);
    b.FillRoundedRect(4, 4, 352, 78, 28, HexColor(0x27b5d8));
    Image shade(360, 90);
    shade.VerticalGradient(0, 4, 360, 78, HexColor(0x48d6f6), HexColor(0x11608e));
    shade.FillRoundedRect(18, 9, 324, 26, 13, WithAlpha(kWhite, 0.18f));
    PaintInside(b, shade);
    RimLight(b, {0, 4}, WithAlpha(kWhite, 0.45f));
    RimLight(b, {0, -4}, WithAlpha(kInk, 0.3f));
    b.Outline(3, kInk);
    img.Blit(b, 0, 0);
    return {std::move(img), 100.0f};
}

ArtPiece Title(const Image& violetShip) {
    // The menu's emblem: the violet mother ship as a dark silhouette with a neon contour, its portholes and core
    // still lit, inside a halo, its tractor beam reaching down.
    Image img(640, 400);
    Vec2 c{320, 200};
    Vec2 at{64, 8};  // where the ship's picture is placed
    Glow(img, c, 200, HexColor(0x7a3cff, 0.6f));
    img.DrawCircle(c, 184, 1.5f, WithAlpha(kCyan, 0.4f));
    img.DrawCircle(c, 170, 6, WithAlpha(kCyan, 0.85f));
    Vec2 core = kShipCore + at;
    ShadePixels(img, 0, core.y, 640, 400, [&](float px, float py) {
        float t = Clamp01((py - core.y) / (400.0f - core.y));
        float half = Lerp(34.0f, 110.0f, t);
        float cover = Coverage(std::abs(px - core.x) - half);
        return HexColor(0xff9cf4, 0.4f * (1.0f - t) * cover);
    });

    Image ship = violetShip;
    Image dark(ship.width(), ship.height());
    dark.VerticalGradient(0, 0, static_cast<float>(ship.width()), static_cast<float>(ship.height()),
                          HexColor(0x2c1a58, 0.9f), HexColor(0x0a0518, 0.9f));
    PaintInside(ship, dark);
    RimLight(ship, {-8, 8}, HexColor(0x8a5cff, 0.5f));
    ship.Outline(3, kCyan);
    img.Blit(ship, static_cast<int>(at.x), static_cast<int>(at.y));

    for (int i = 0; i < kPortholes; ++i) {
        Vec2 p = Porthole(i) + at;
        Glow(img, p, 16, HexColor(0xffe27a, 0.7f));
        img.FillCircle(p, 4.5f, HexColor(0xfff2b8));
    }
    Glow(img, core, 60, HexColor(0xff6cf0, 0.95f));
    img.FillCircle(core, 12, kWhite);
    return {std::move(img), 100.0f};
}

ArtPiece Sky(int index) { return {DrawSky(index), 100.0f}; }

}  // namespace

void RegisterMatchArt(ArtLibrary& art) {
    art.Add("art/match/platform", PlatformTile);
    art.Add("art/match/deck", DeckTile);
    art.Add("art/match/mothership-left", MotherShipLeft);
    art.Add("art/match/mothership-right", MotherShipRight);
    art.Add("art/match/bullet", Bullet);
    art.Add("art/match/bullet-big", BigBullet);
    art.Add("art/match/pickup-spread", [] { return Pickup(HexColor(0x34c25a), SpreadIcon); });
    art.Add("art/match/pickup-mega", [] { return Pickup(HexColor(0xe8402a), MegaIcon); });
    art.Add("art/match/pickup-big", [] { return Pickup(HexColor(0x3b7dff), BigIcon); });
    art.Add("art/match/explosion", Explosion);
    art.Add("art/match/glow", SoftGlow);
    art.Add("art/match/arrow", Arrow);
    art.Add("art/match/joystick-base", JoystickBase);
    art.Add("art/match/joystick-handle", JoystickHandle);
    art.Add("art/match/button-jump", [] { return TouchButton(kCyan, JumpIcon); });
    art.Add("art/match/button-shoot", [] { return TouchButton(HexColor(0xff6a4a), ShootIcon); });
    art.Add("art/match/panel", Panel);
    art.Add("art/match/button", Button);
    for (int i = 0; i < kSkyCount; ++i) art.Add("art/match/sky-" + std::to_string(i), [i] { return Sky(i); });
    // The emblem is made from the left ship's picture; the library outlives its own generators.
    art.Add("art/match/title", [&art] {
        auto ship = art.GetTexture("art/match/mothership-left");
        return ship ? Title(ship->image()) : ArtPiece{};
    });
}

}  // namespace ms::match
