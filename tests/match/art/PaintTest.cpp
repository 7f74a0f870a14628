#include <gtest/gtest.h>

#include "match/art/Paint.h"

namespace ms::match::paint {
namespace {

TEST(Paint, OutlineMatchesTheImagesOwnOutline) {
    // Antialiased curves, a thin line, a translucent blob and a shape touching the picture's edge.
    Image shapes(96, 64);
    shapes.FillEllipse({30, 30}, {20, 12}, Hex(0xff8040));
    shapes.DrawLine({55, 10}, {88, 50}, 2.5f, Hex(0x40c0ff));
    shapes.FillCircle({70, 20}, 6, Hex(0x80ff80, 0.6f));
    shapes.FillRect(0, 50, 20, 14, Hex(0xffffff));
    for (float thickness : {1.0f, 2.5f, 4.0f}) {
        SCOPED_TRACE(thickness);
        Image expected = shapes, actual = shapes;
        expected.Outline(thickness, Hex(0x101020, 0.9f));
        Outline(actual, thickness, Hex(0x101020, 0.9f));
        int differing = 0;
        for (int y = 0; y < shapes.height(); ++y)
            for (int x = 0; x < shapes.width(); ++x) {
                Rgba8 a = expected.GetPixel(x, y), b = actual.GetPixel(x, y);
                differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) > 2;
            }
        EXPECT_EQ(differing, 0);
    }
}

TEST(Paint, PaintInsideKeepsTheShapesAlpha) {
    Image shape(8, 1);
    for (int x = 0; x < 8; ++x) shape.SetPixel(x, 0, Color{1, 0, 0, x / 7.0f});
    Image paint(8, 1, Color{0, 0, 1, 1});
    PaintInside(shape, paint);
    for (int x = 0; x < 8; ++x) {
        Rgba8 p = shape.GetPixel(x, 0);
        EXPECT_EQ(p.a, Rgba8::From(Color{0, 0, 0, x / 7.0f}).a) << x;
        if (p.a > 0) {
            EXPECT_EQ(p.b, 255) << x;
        }
    }
}

TEST(Paint, MirrorXReversesEveryRow) {
    Image img(5, 2);
    img.SetPixel(0, 0, Hex(0xff0000));
    img.SetPixel(3, 1, Hex(0x00ff00));
    Image m = MirrorX(img);
    EXPECT_EQ(m.GetPixel(4, 0), Rgba8::From(Hex(0xff0000)));
    EXPECT_EQ(m.GetPixel(1, 1), Rgba8::From(Hex(0x00ff00)));
    EXPECT_EQ(m.GetPixel(0, 0).a, 0);
}

}  // namespace
}  // namespace ms::match::paint
