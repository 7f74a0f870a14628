/*
 * Judges the drawn match art by measuring its pixels: opacity, world size, symmetry, brightness
 * and mean colour. The tests share one library, fetch pictures from it by name and reduce them to
 * counts or averages, where a pixel counts as opaque from alpha 128 of 255. Limits are ratios or
 * small tolerances, so a piece may be redrawn as long as its shape, shading and leading colour
 * hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "match/art/MatchArt.h"
#include "platform/render/ArtLibrary.h"

namespace ms::match {
namespace {

// One library for the whole program: each piece is drawn once, as in the game.
ArtLibrary& Art() {
    // Built on the first call, with registration finished before anyone receives the reference.
    static ArtLibrary art = [] {
        ArtLibrary a;
        RegisterMatchArt(a);
        return a;
    }();
    return art;
}

// An unknown name fails the test but does not stop it, and yields an empty image. Tests that index
// into rows or columns therefore assert that the picture is not empty first. The reference
// outlives the local `texture` handle, so it relies on the library keeping the texture.
const Image& Picture(const std::string& name) {
    auto texture = Art().GetTexture(name);
    EXPECT_NE(texture, nullptr) << name;
    static const Image none;
    return texture ? texture->image() : none;
}

struct Mean {
    float r = 0, g = 0, b = 0;
};

// Average colour of the pixels at least half opaque.
Mean MeanColour(const Image& img) {
    // The fields hold channel sums first and become averages on the 0 to 255 scale at the end. If
    // no pixel qualifies they stay 0, which also avoids dividing by zero.
    Mean m;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba8 p = img.GetPixel(x, y);
            if (p.a < 128) continue;
            m.r += p.r;
            m.g += p.g;
            m.b += p.b;
            ++n;
        }
    if (n > 0) m = {m.r / n, m.g / n, m.b / n};
    return m;
}

// The rectangle is half-open: x1 and y1 are not read, so (x, 0, x + 1, height) counts a single
// column.
int OpaqueIn(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.GetPixel(x, y).a >= 128;
    return n;
}

struct Piece {
    const char* name;
    float worldWidth;  // 0: a screen piece, size not in world units
    float worldHeight;
};

const Piece kPieces[] = {
    {"art/match/platform", 2, 1},
    {"art/match/mothership-left", 4, 3},
    {"art/match/mothership-right", 4, 3},
    {"art/match/bullet", 0.4f, 0.15f},
    {"art/match/bullet-big", 0.5f, 0.5f},
    {"art/match/pickup-spread", 0.75f, 0.75f},
    {"art/match/pickup-mega", 0.75f, 0.75f},
    {"art/match/pickup-big", 0.75f, 0.75f},
    {"art/match/explosion", 1.5f, 1.5f},
    {"art/match/glow", 1, 1},
    {"art/match/arrow", 0, 0},
    {"art/match/joystick-base", 0, 0},
    {"art/match/joystick-handle", 0, 0},
    {"art/match/button-jump", 0, 0},
    {"art/match/button-shoot", 0, 0},
    {"art/match/panel", 0, 0},
    {"art/match/button", 0, 0},
    {"art/match/sky-0", 0, 0},
    {"art/match/sky-1", 0, 0},
    {"art/match/sky-2", 0, 0},
    {"art/match/title", 0, 0},
    {"art/match/deck", 2, 0.34375f},
};

TEST(MatchArt, EveryPieceDrawsSomethingAtItsWorldSize) {
    for (const Piece& piece : kPieces) {
        SCOPED_TRACE(piece.name);
        auto sprite = Art().GetSprite(piece.name);
        // Stops the whole test, since the sprite is dereferenced next; pieces later in the table
        // then go unchecked.
        ASSERT_NE(sprite, nullptr);
        const Image& img = sprite->texture->image();
        // More than one pixel in fifty must be opaque: a 100 x 100 picture needs at least 201.
        EXPECT_GT(OpaqueIn(img, 0, 0, img.width(), img.height()), img.width() * img.height() / 50);
        if (piece.worldWidth > 0) {
            EXPECT_NEAR(sprite->size().x, piece.worldWidth, 0.01f);
            EXPECT_NEAR(sprite->size().y, piece.worldHeight, 0.01f);
        }
    }
}

TEST(MatchArt, PlatformAndDeckRepeatWithoutASeamAndAreLitFromAbove) {
    for (const char* name : {"art/match/platform", "art/match/deck"}) {
        SCOPED_TRACE(name);
        const Image& tile = Picture(name);
        ASSERT_FALSE(tile.empty());
        int last = tile.width() - 1;
        for (int y = 0; y < tile.height(); ++y) {
            Rgba8 a = tile.GetPixel(0, y), b = tile.GetPixel(last, y);
            // Tiles stand side by side, so the last column meets the first column of the next one.
            // The four channel differences together may reach 4, about one level per channel.
            EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a), 4)
                << "row " << y;
        }
        // The top edge is the brightest row band, the underside the darkest.
        auto brightness = [&](int y0, int y1) {
            // Transparent pixels add nothing but still count in the divisor, so a band with gaps
            // reads darker. An opaque white pixel gives 765, the same at alpha 128 gives 384.
            float sum = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < tile.width(); ++x) {
                    Rgba8 p = tile.GetPixel(x, y);
                    sum += (p.r + p.g + p.b) * p.a / 255.0f;
                }
            return sum / ((y1 - y0) * tile.width());
        };
        int h = tile.height();
        // With 100 rows the bands are 0 to 9, 10 to 49 and 60 to 99; rows 50 to 59 belong to none.
        // A tile needs at least 10 rows, or the first band is empty and its average is 0 / 0.
        EXPECT_GT(brightness(0, h / 10), 1.5f * brightness(h / 10, h / 2));
        EXPECT_GT(brightness(h / 10, h / 2), 1.5f * brightness(h * 6 / 10, h));
    }
}

// Opaque pixels per column.
std::vector<int> ColumnHeights(const Image& img) {
    std::vector<int> heights(img.width());
    for (int x = 0; x < img.width(); ++x) heights[x] = OpaqueIn(img, x, 0, x + 1, img.height());
    return heights;
}

TEST(MatchArt, ArrowPointsRightAndIsBalancedAboutItsAxis) {
    const Image& arrow = Picture("art/match/arrow");
    ASSERT_FALSE(arrow.empty());
    // Seen column by column, a right-pointing arrow is a narrow shaft, then the tall back of its head,
    // then a head that narrows steadily to the tip on the right.
    std::vector<int> h = ColumnHeights(arrow);
    // Of equally tall columns this takes the leftmost, so a flat stretch at the back counts as
    // part of the head.
    int back = static_cast<int>(std::max_element(h.begin(), h.end()) - h.begin());
    int tail = static_cast<int>(std::find_if(h.begin(), h.end(), [](int n) { return n > 0; }) - h.begin());
    // The search runs from the right, and base() points one past the column found, hence the - 1:
    // a last filled column 60 gives 61, then 60.
    int tip = static_cast<int>(std::find_if(h.rbegin(), h.rend(), [](int n) { return n > 0; }).base() - h.begin()) - 1;
    // The head must take more than a third of the length. With tail 4 and tip 60 the third is 18,
    // so the back may lie at column 41 at most.
    EXPECT_GT(tip - back, (tip - tail) / 3);
    for (int x = back + 1; x <= tip; ++x) EXPECT_LE(h[x], h[x - 1]) << "column " << x;
    // The five columns just before the back are left out, so the rise from shaft to head need not
    // be abrupt.
    for (int x = tail; x < back - 5; ++x) EXPECT_LE(h[x], h[back] / 2) << "column " << x;
    // The game turns it about its centre, so it must not lean up or down.
    int w = arrow.width(), ht = arrow.height();
    int top = OpaqueIn(arrow, 0, 0, w, ht / 2), bottom = OpaqueIn(arrow, 0, ht / 2, w, ht);
    // The halves may differ by a twentieth of the total: 480 against 520 passes, as 40 is within
    // 50.
    EXPECT_NEAR(top, bottom, (top + bottom) / 20);
}

TEST(MatchArt, BulletsHeadLiesAheadAlongX) {
    const Image& bullet = Picture("art/match/bullet");
    // Needed before the search below, which has no brightest column to find in an empty picture.
    ASSERT_FALSE(bullet.empty());
    // Light per column: the brightest column is the head, in the front half; the trail behind it fades.
    std::vector<float> light(bullet.width(), 0.0f);
    for (int y = 0; y < bullet.height(); ++y)
        for (int x = 0; x < bullet.width(); ++x) {
            Rgba8 p = bullet.GetPixel(x, y);
            light[x] += (p.r + p.g + p.b) * p.a / 255.0f;
        }
    int head = static_cast<int>(std::max_element(light.begin(), light.end()) - light.begin());
    EXPECT_GT(head, bullet.width() / 2);
    // A quarter of the way along, the trail must have dropped below a third of the head's light.
    EXPECT_LT(light[bullet.width() / 4], light[head] / 3);
}

TEST(MatchArt, MotherShipsAreMirrorImagesInDifferentColours) {
    const Image& left = Picture("art/match/mothership-left");
    const Image& right = Picture("art/match/mothership-right");
    // The loop reads both pictures with the left one's bounds, so equal sizes must be settled
    // first.
    ASSERT_EQ(left.width(), right.width());
    ASSERT_EQ(left.height(), right.height());
    int w = left.width(), mismatched = 0;
    // Column x is held against column w - 1 - x, by outline only; colours are compared separately
    // below.
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < w; ++x)
            mismatched += (left.GetPixel(x, y).a >= 128) != (right.GetPixel(w - 1 - x, y).a >= 128);
    EXPECT_EQ(mismatched, 0);
    // Violet on the left, teal on the right.
    Mean l = MeanColour(left), r = MeanColour(right);
    EXPECT_GT(l.b, l.g);
    EXPECT_GT(r.g, r.r);
    // Compares how far red leads green in each ship. Left means of 110 and 80 give 30, right means
    // of 60 and 90 give -30, and 30 > -30 + 20 holds.
    EXPECT_GT(l.r - l.g, r.r - r.g + 20);
}

TEST(MatchArt, PiecesHaveTheirOwnColours) {
    struct Row {
        const char* name;
        char dominant;  // the channel with the largest mean: 'r', 'g' or 'b'
    };
    const Row rows[] = {{"art/match/pickup-spread", 'g'}, {"art/match/pickup-mega", 'r'}, {"art/match/pickup-big", 'b'},
                        {"art/match/sky-0", 'b'},         {"art/match/sky-1", 'r'},       {"art/match/sky-2", 'g'}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Mean m = MeanColour(Picture(row.name));
        // Ties go to red first, then to green over blue.
        char dominant = m.r >= m.g && m.r >= m.b ? 'r' : (m.g >= m.b ? 'g' : 'b');
        EXPECT_EQ(dominant, row.dominant) << m.r << " " << m.g << " " << m.b;
    }
}

TEST(MatchArt, SkiesAreOpaqueAndControlsSeeThrough) {
    for (const char* sky : {"art/match/sky-0", "art/match/sky-1", "art/match/sky-2"}) {
        const Image& img = Picture(sky);
        EXPECT_EQ(OpaqueIn(img, 0, 0, img.width(), img.height()), img.width() * img.height()) << sky;
        // The count above accepts alpha from 128 up; this corner must be fully opaque.
        EXPECT_EQ(img.GetPixel(0, 0).a, 255) << sky;
    }
    // The touch controls and panels let the match show through their middles.
    for (const char* control : {"art/match/joystick-base", "art/match/button-jump", "art/match/button-shoot",
                                "art/match/panel", "art/match/joystick-handle"}) {
        const Image& img = Picture(control);
        // Samples a point left of and below the centre: in a 200 x 200 picture, column 60 and row
        // 140. Its alpha must lie between 1 and 249, neither a hole nor nearly solid.
        Rgba8 middle = img.GetPixel(img.width() / 2 - img.width() / 5, img.height() / 2 + img.height() / 5);
        EXPECT_GT(middle.a, 0) << control;
        EXPECT_LT(middle.a, 250) << control;
    }
}

}  // namespace
}  // namespace ms::match
