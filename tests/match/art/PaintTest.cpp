/*
 * Checks two image helpers pixel by pixel on tiny images: painting inside a shape, and mirroring
 * left to right.
 */
#include <gtest/gtest.h>

#include "match/art/Paint.h"

namespace ms::match::paint {
namespace {

TEST(Paint, PaintInsideKeepsTheShapesAlpha) {
    Image shape(8, 1);
    for (int x = 0; x < 8; ++x) shape.SetPixel(x, 0, Color{1, 0, 0, x / 7.0f});
    Image paint(8, 1, Color{0, 0, 1, 1});
    PaintInside(shape, paint);
    for (int x = 0; x < 8; ++x) {
        Rgba8 p = shape.GetPixel(x, 0);
        EXPECT_EQ(p.a, Rgba8::From(Color{0, 0, 0, x / 7.0f}).a) << x;
        // Alpha is 0 at x = 0, so the colour there is left open.
        if (p.a > 0) {
            EXPECT_EQ(p.b, 255) << x;
        }
    }
}

TEST(Paint, MirrorXReversesEveryRow) {
    Image img(5, 2);
    img.SetPixel(0, 0, HexColor(0xff0000));
    img.SetPixel(3, 1, HexColor(0x00ff00));
    Image m = MirrorX(img);
    // In a row 5 wide, x moves to 4 - x: 0 goes to 4, and 3 goes to 1.
    EXPECT_EQ(m.GetPixel(4, 0), Rgba8::From(HexColor(0xff0000)));
    EXPECT_EQ(m.GetPixel(1, 1), Rgba8::From(HexColor(0x00ff00)));
    EXPECT_EQ(m.GetPixel(0, 0).a, 0);
}

}  // namespace
}  // namespace ms::match::paint
