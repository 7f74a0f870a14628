// Generated art is drawn when first needed and, with a disk cache, drawn once per program build: a later
// library reads it back, a damaged entry is drawn again.

#include "platform/render/ArtLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Files.h"
#include "platform/render/Material.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

// Art that counts how often it is drawn. Its last pixel, scale, pivot and filter have distinctive
// values, so a test can tell whether each of them survives the disk cache.
struct CountingArt {
    std::shared_ptr<int> draws = std::make_shared<int>(0);
    ArtLibrary::Generator Generator() const {
        // The lambda captures the shared counter, not this object, so every copy of the generator
        // counts into the same number and may outlive the struct.
        return [draws = draws] {
            ++*draws;
            Image image(3, 2, Color{1, 0, 0, 1});
            image.SetPixel(2, 1, Rgba8{1, 2, 3, 4});
            return ArtPiece{std::move(image), 50.0f, {0.25f, 0.75f}, TextureFilter::Point};
        };
    }
};

TEST(ArtLibrary, ADeferredTextureIsDrawnOnceWhenItsPixelsAreFirstAskedFor) {
    ArtLibrary art;
    CountingArt sky;
    art.Add("art/sky", sky.Generator());
    std::shared_ptr<Texture> texture = art.GetDeferredTexture("art/sky");
    ASSERT_NE(texture, nullptr);
    Material material(texture, "art/sky");
    EXPECT_EQ(*sky.draws, 0) << "a material that is never drawn never draws its art";
    // Asking for the width needs the image, so this is the call that draws the art. The sprite
    // further down reuses that drawing, and the count stays at 1.
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->filter(), TextureFilter::Point);
    EXPECT_EQ(*sky.draws, 1);
    EXPECT_EQ(art.GetTexture("art/sky"), texture) << "one texture for every user";
    std::shared_ptr<Sprite> sprite = art.GetSprite("art/sky");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixelsPerUnit, 50.0f);
    EXPECT_EQ(sprite->pivot, (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(*sky.draws, 1);
    EXPECT_EQ(art.GetDeferredTexture("art/none"), nullptr);
}

TEST(ArtLibrary, TheDiskCacheDrawsEachPieceOncePerBuildAndRedrawsADamagedOne) {
    test::EngineHarness t;  // for its private data folder
    auto cache = std::make_shared<DiskCache>(t.dataDir() / "cache");
    CountingArt ship;
    // Each call makes a fresh library that has nothing in memory, so whatever is not drawn again
    // must have come from the shared disk cache.
    auto library = [&](const std::string& version = "1") {
        auto art = std::make_unique<ArtLibrary>();
        art->SetDiskCache(cache);
        art->Add("art/ship", ship.Generator(), version);
        return art;
    };
    auto first = library()->GetTexture("art/ship");
    ASSERT_EQ(*ship.draws, 1);
    auto again = library()->GetSprite("art/ship");
    EXPECT_EQ(*ship.draws, 1) << "read back, not drawn";
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->texture->image().GetPixel(2, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(again->texture->filter(), TextureFilter::Point);
    EXPECT_EQ(again->pixelsPerUnit, 50.0f);
    EXPECT_EQ(again->pivot, (Vec2{0.25f, 0.75f}));

    library("2")->GetTexture("art/ship");
    EXPECT_EQ(*ship.draws, 2) << "a new generator version draws anew";
    // The path depends on the name and not on the version. After the call above, the file holds
    // the entry of version 2.
    const std::filesystem::path file = cache->PathOf("art/ship");
    std::string bytes = ReadFile(file).value();
    // Flipping bits near the end leaves the file's length as it was, so the damage has to be
    // noticed from the content. The exclusive or with a nonzero value always changes the byte.
    bytes[bytes.size() - 3] ^= 0x7f;
    ASSERT_TRUE(WriteFileAtomic(file, bytes));
    auto repaired = library("2")->GetTexture("art/ship");
    EXPECT_EQ(*ship.draws, 3) << "a damaged entry is never trusted";
    EXPECT_EQ(repaired->image().GetPixel(2, 1), (Rgba8{1, 2, 3, 4}));
    // Another fresh library reads the file once more. Had the redrawn piece not been written back,
    // this call would raise the count to 4.
    library("2")->GetTexture("art/ship");
    EXPECT_EQ(*ship.draws, 3) << "and is stored again";
}

TEST(ArtLibrary, ACachedPieceWhoseSpriteWouldHaveNoFiniteSizeIsDrawnAgain) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float pixelsPerUnit;
        Vec2 pivot;
    };
    // Some values are bad by themselves, others only in the arithmetic. With 1e-45 pixels per
    // unit, a width of 3 pixels divides to infinity. With 1e-30 the width is a finite 3e30 units,
    // but a pivot of 1e10 times that exceeds the largest float.
    for (const Case& c :
         {Case{1e-45f, {0.5f, 0.5f}}, Case{0.0f, {0.5f, 0.5f}}, Case{-50.0f, {0.5f, 0.5f}}, Case{nan, {0.5f, 0.5f}},
          Case{inf, {0.5f, 0.5f}}, Case{50.0f, {nan, 0.5f}}, Case{50.0f, {0.5f, -inf}}, Case{1e-30f, {1e10f, 0.5f}}}) {
        SCOPED_TRACE(testing::Message() << "pixels per unit " << c.pixelsPerUnit << ", pivot " << c.pivot.x << ", "
                                        << c.pivot.y);
        // A new harness for each case gives it a data folder of its own, so no entry is left over
        // from the case before.
        test::EngineHarness t;
        auto cache = std::make_shared<DiskCache>(t.dataDir() / "cache");
        // An entry as a faulty writer of this very build would leave it: sound header and checksum.
        ArtLibrary faulty;
        faulty.SetDiskCache(cache);
        // Both libraries add the piece with the default version, so the entry is not turned down
        // merely for being out of date.
        faulty.Add("art/ship", [c] { return ArtPiece{Image(3, 2, Color{1, 0, 0, 1}), c.pixelsPerUnit, c.pivot}; });
        ASSERT_NE(faulty.GetTexture("art/ship"), nullptr);

        ArtLibrary art;
        art.SetDiskCache(cache);
        CountingArt ship;
        art.Add("art/ship", ship.Generator());
        // The sprite has to carry the values of the generator, 50 and (0.25, 0.75), and not those
        // stored in the entry.
        std::shared_ptr<Sprite> sprite = art.GetSprite("art/ship");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(*ship.draws, 1) << "the entry is not trusted";
        EXPECT_EQ(sprite->pixelsPerUnit, 50.0f);
        EXPECT_EQ(sprite->pivot, (Vec2{0.25f, 0.75f}));
    }
}

}  // namespace
}  // namespace ms
