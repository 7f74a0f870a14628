/*
 * Checks drawing into an image, outlining, copying, and reading and writing PNG data. The drawing
 * tests look at single pixels whose coverage can be worked out by hand, while the outline is also
 * compared with a slow reference built straight from its definition. The decoding tests cover
 * pictures from memory and from files, and expect an empty image with a reason in the error text
 * when the input cannot be used.
 */
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Files.h"

namespace ms {
namespace {

// Opaque, so on a clear image the alpha of a pixel shows directly how much of it a shape covers.
const Color kRed{1, 0, 0, 1};

// Distances are measured to pixel centres, which lie half a pixel in. Pixel (20, 12) has its
// centre at (20.5, 12.5), so it is sqrt(0.25 + 56.25), about 7.5, from the circle's centre.
TEST(Image, CircleIsSolidInsideClearOutsideAndSoftOnTheRim) {
    Image image(40, 40);
    image.FillCircle({20, 20}, 10, kRed);
    EXPECT_EQ(image.GetPixel(20, 20), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.GetPixel(20, 12).a, 255);  // 7.5 px from the centre
    EXPECT_EQ(image.GetPixel(20, 8).a, 0);     // 11.5 px
    EXPECT_EQ(image.GetPixel(2, 2).a, 0);
    // The rim pixel whose centre lies 0.3 px inside the circle is partly covered.
    uint8_t rim = image.GetPixel(20, 10).a;  // centre at 9.5 px
    EXPECT_GT(rim, 100);
    EXPECT_LT(rim, 255);
}

TEST(Image, PolygonWindingDoesNotMatter) {
    Image a(30, 30), b(30, 30);
    Vec2 clockwise[] = {{5, 5}, {25, 5}, {25, 25}, {5, 25}};
    // The same four corners in reverse order.
    Vec2 counter[] = {{5, 25}, {25, 25}, {25, 5}, {5, 5}};
    a.FillPolygon(clockwise, kRed);
    b.FillPolygon(counter, kRed);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << x << "," << y;
    // Two images that were both blank would also match, so one pixel inside and one outside are
    // checked as well.
    EXPECT_EQ(a.GetPixel(15, 15).a, 255);
    EXPECT_EQ(a.GetPixel(2, 15).a, 0);
}

TEST(Image, RectWithWholeEdgesCoversExactlyItsPixels) {
    Image image(10, 10);
    image.FillRect(2, 3, 4, 2, kRed);
    int covered = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            Rgba8 p = image.GetPixel(x, y);
            // Edges on whole coordinates leave no pixel partly covered. The rectangle takes
            // columns 2 to 5 and rows 3 to 4, which makes 8 pixels, and its right edge at 6 is
            // exclusive.
            ASSERT_TRUE(p.a == 0 || p.a == 255);
            covered += p.a == 255;
        }
    EXPECT_EQ(covered, 8);
    EXPECT_EQ(image.GetPixel(2, 3).a, 255);
    EXPECT_EQ(image.GetPixel(5, 4).a, 255);
    EXPECT_EQ(image.GetPixel(6, 4).a, 0);
}

TEST(Image, HalfTransparentOverOpaqueMixesColours) {
    Image image(1, 1, {0, 0, 1, 1});
    image.BlendPixel(0, 0, {1, 0, 0, 0.5f});
    Rgba8 p = image.GetPixel(0, 0);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way. The alpha stays
    // full because 0.5 + 1 * 0.5 = 1.
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.b, 127, 1);
    EXPECT_EQ(p.a, 255);
}

TEST(Image, OutlineSurroundsTheShapeAndLeavesItsInside) {
    Image image(20, 20);
    image.FillRect(8, 8, 4, 4, kRed);
    // The square starts at column 8, so columns 7 and 6 lie 1 and 2 pixels from it and are fully
    // inked, while column 4 is 4 pixels away.
    image.Outline(2, {0, 0, 0, 1});
    EXPECT_EQ(image.GetPixel(9, 9), (Rgba8{255, 0, 0, 255}));  // inside untouched
    EXPECT_EQ(image.GetPixel(7, 9), (Rgba8{0, 0, 0, 255}));    // one pixel out
    EXPECT_EQ(image.GetPixel(6, 9), (Rgba8{0, 0, 0, 255}));    // two pixels out
    EXPECT_EQ(image.GetPixel(4, 9).a, 0);                      // beyond the band
}

// The outline by its definition: each clear pixel is covered by how far the band of `thickness` pixels
// around the nearest opaque pixel centre reaches over it, and the band goes behind the picture.
Image OutlineByDefinition(Image image, float thickness, Color c) {
    // Coverage reaches 0 at a distance of thickness + 1, so a pixel farther off cannot matter. A
    // thickness of 2.5 searches 4 pixels each way, past the limit of 3.5.
    const int reach = static_cast<int>(std::ceil(thickness)) + 1;
    // Results go into a copy while distances are read from the untouched picture. Otherwise ink
    // already drawn would count as part of the shape and the band would keep growing.
    Image out = image;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.GetPixel(x, y).a >= 128) continue;
            // Stays this large when no opaque pixel is within reach, which makes the coverage
            // below 0 and leaves the pixel as it was.
            float best = 1e30f;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (image.GetPixel(x + dx, y + dy).a >= 128)
                        best = std::min(best, std::sqrt(float(dx * dx + dy * dy)));
            // Full up to the thickness, then fading over one more pixel: with 2.5, a distance of 2
            // gives 1, a distance of 3 gives 0.5 and a distance of 4 gives 0.
            float cover = Clamp01(thickness + 1.0f - best);
            if (cover <= 0.0f) continue;
            Color top = image.GetPixel(x, y).ToColor();
            float underA = c.a * cover;
            // The picture lies on top, so ink shows only through what its alpha leaves open. A rim
            // pixel of alpha 0.4 over ink of alpha 0.9 gives 0.4 + 0.9 * 0.6 = 0.94.
            float outA = top.a + underA * (1.0f - top.a);
            // Colours are weighted by their share of alpha and divided by the total, since pixels
            // store them unmultiplied. The division needs a total above 0, so the reference must
            // be called with ink that is not fully clear.
            auto mix = [&](float t, float u) { return (t * top.a + u * underA * (1.0f - top.a)) / outA; };
            out.SetPixel(x, y, Color{mix(top.r, c.r), mix(top.g, c.g), mix(top.b, c.b), outA});
        }
    return out;
}

TEST(Image, OutlineMatchesItsDefinitionExactly) {
    // Antialiased curves, a thin line, a translucent blob and a shape touching the picture's edge.
    Image shapes(96, 64);
    shapes.FillEllipse({30, 30}, {20, 12}, {1, 0.5f, 0.25f, 1});
    shapes.DrawLine({55, 10}, {88, 50}, 2.5f, {0.25f, 0.75f, 1, 1});
    // An alpha of 0.6 is stored as 153, above the threshold of 128, so this blob is outlined as
    // part of the shape although it is translucent.
    shapes.FillCircle({70, 20}, 6, {0.5f, 1, 0.5f, 0.6f});
    shapes.FillRect(0, 50, 20, 14, {1, 1, 1, 1});
    // The fractional thickness brings in pixels that are half covered, which whole numbers would
    // give only on diagonals and curves.
    for (float thickness : {1.0f, 2.5f, 4.0f}) {
        SCOPED_TRACE(thickness);
        const Color ink{0.06f, 0.06f, 0.12f, 0.9f};
        Image expected = OutlineByDefinition(shapes, thickness, ink);
        Image actual = shapes;
        actual.Outline(thickness, ink);
        for (int y = 0; y < shapes.height(); ++y)
            for (int x = 0; x < shapes.width(); ++x)
                ASSERT_EQ(actual.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
    }
}

TEST(Image, AClearOutlineLeavesClearPixelsClear) {
    Image image(8, 8);
    image.FillRect(3, 3, 2, 2, kRed);
    Image before = image;
    // Clear ink over a clear pixel has a total alpha of 0, where a blend that divides by the total
    // has no defined colour. Such pixels must come out unchanged.
    image.Outline(2, Color::Clear());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(image.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
}

TEST(Image, BlitIsClippedToTheTarget) {
    Image target(4, 4);
    Image stamp(3, 3, kRed);
    // The stamp would span columns 2 to 4 and rows -1 to 1, of which columns 2 to 3 and rows 0 to
    // 1 lie in the target. The clear pixels checked below sit just outside that part.
    target.Blit(stamp, 2, -1);
    EXPECT_EQ(target.GetPixel(2, 0).a, 255);
    EXPECT_EQ(target.GetPixel(3, 1).a, 255);
    EXPECT_EQ(target.GetPixel(3, 2).a, 0);
    EXPECT_EQ(target.GetPixel(1, 0).a, 0);
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
    Image image(17, 9);
    // The gradient and the line bring in many partial alphas, so a save that dropped or
    // premultiplied alpha would show up in the comparison.
    image.VerticalGradient(0, 0, 17, 9, {1, 0, 0, 1}, {0, 0, 1, 0.25f});
    image.DrawLine({0, 0}, {17, 9}, 2, {0, 1, 0, 0.5f});
    // The process id keeps test processes that run at the same time from writing to the same file.
    auto path = (std::filesystem::temp_directory_path() / ("ms_image_roundtrip_" + std::to_string(::getpid()) + ".png"))
                    .string();
    std::string error;
    ASSERT_TRUE(image.SavePng(path, &error)) << error;
    Image back = Image::LoadPng(path, &error);
    ASSERT_EQ(back.width(), 17) << error;
    ASSERT_EQ(back.height(), 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 17; ++x) ASSERT_EQ(back.GetPixel(x, y), image.GetPixel(x, y)) << x << "," << y;
    std::filesystem::remove(path);
}

TEST(Image, DecodesPicturesHeldInMemory) {
    // A 2 x 1 PNG made by hand: an opaque red pixel and a half-transparent blue one.
    const uint8_t png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                           0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                           0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                           0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
                           0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::string error;
    Image image = Image::Decode(png, &error);
    ASSERT_EQ(image.width(), 2) << error;
    ASSERT_EQ(image.height(), 1);
    EXPECT_EQ(image.GetPixel(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.GetPixel(1, 0), (Rgba8{0, 0, 255, 128}));

    // What SavePng writes decodes to the same pixels, from bytes held as text too.
    Image drawn(13, 7);
    drawn.FillCircle({6, 3}, 3, {0.2f, 0.8f, 0.4f, 0.7f});
    auto path = std::filesystem::temp_directory_path() / ("ms_image_decode_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(drawn.SavePng(path.string(), &error)) << error;
    auto bytes = ReadFile(path);
    // Removed before the read is checked, so a failing assertion does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(bytes);
    Image back = Image::Decode(std::string_view(*bytes), &error);
    ASSERT_EQ(back.width(), 13) << error;
    ASSERT_EQ(back.height(), 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(back.GetPixel(x, y), drawn.GetPixel(x, y)) << x << "," << y;
}

TEST(Image, BytesThatAreNoPictureGiveAnEmptyImageAndAReason) {
    // The PNG signature alone, so the data looks like the right format but ends before any header.
    const std::string png(reinterpret_cast<const char*>("\x89PNG\r\n\x1a\n"), 8);
    for (const std::string& bytes : {std::string(), std::string("not a picture at all"), png}) {
        SCOPED_TRACE(bytes.size());
        std::string error;
        Image image = Image::Decode(std::string_view(bytes), &error);
        EXPECT_TRUE(image.empty());
        // The reason states the size of the input, here 0, 20 and 8 bytes in turn.
        EXPECT_NE(error.find("cannot read an image of " + std::to_string(bytes.size()) + " bytes"), std::string::npos)
            << error;
    }
}

TEST(Image, APngClaimingAHugeSizeIsRefusedBeforeDecoding) {
    // A PNG header of 100000 x 100000 pixels (40 GB of RGBA) with no pixels behind it.
    const uint8_t png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                           0x52, 0x00, 0x01, 0x86, 0xa0, 0x00, 0x01, 0x86, 0xa0, 0x08, 0x06, 0x00, 0x00, 0x00};
    std::string error;
    // The data stops right after the header's fields, so the refusal has to come from the claimed
    // size alone.
    Image image = Image::Decode(png, &error);
    EXPECT_TRUE(image.empty());
    EXPECT_NE(error.find("claims 100000 x 100000 pixels"), std::string::npos) << error;
}

TEST(Image, UnreadableFileGivesAnEmptyImageAndAReason) {
    std::string error;
    Image image = Image::LoadPng("/nonexistent/none.png", &error);
    EXPECT_TRUE(image.empty());
    // The path appears in the reason, so a caller can tell which file failed.
    EXPECT_NE(error.find("/nonexistent/none.png"), std::string::npos);
}

}  // namespace
}  // namespace ms
