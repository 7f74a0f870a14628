// The disk cache of generated data: what a run stored comes back; a different version, a damaged file
// or a cut-off one reads as missing, so the caller makes it again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/DiskCache.h"
#include "platform/core/Files.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

class DiskCacheTest : public ::testing::Test {
protected:
    EngineHarness t;  // for its private data folder
    std::filesystem::path folder = t.dataDir() / "cache";
    DiskCache cache{folder};
    const std::string bytes = std::string("pixels\0and more", 15) + std::string(1000, 'x');
};

TEST_F(DiskCacheTest, WhatWasStoredComesBackForTheSameKeyAndVersionOnly) {
    ASSERT_TRUE(cache.Store("art/match/sky-0", "1", bytes));
    EXPECT_EQ(cache.Load("art/match/sky-0", "1"), bytes);
    EXPECT_EQ(DiskCache(folder).Load("art/match/sky-0", "1"), bytes) << "another cache on the same folder";
    EXPECT_FALSE(cache.Load("art/match/sky-0", "2")) << "a newer generator never trusts older data";
    EXPECT_FALSE(cache.Load("art/match/sky-1", "1"));
    // Keys that share a file name ("a/b" and "a_b") never read each other's data.
    ASSERT_EQ(cache.PathOf("a/b"), cache.PathOf("a_b"));
    ASSERT_TRUE(cache.Store("a/b", "1", "first"));
    EXPECT_FALSE(cache.Load("a_b", "1"));
}

TEST_F(DiskCacheTest, DamagedOrCutFilesReadAsMissingAndAreReplacedByTheNextStore) {
    ASSERT_TRUE(cache.Store("sound/music", "1", bytes));
    const std::filesystem::path file = cache.PathOf("sound/music");
    const std::string good = ReadFile(file).value();
    struct Case {
        const char* what;
        std::string content;
    };
    std::string flipped = good;
    flipped[flipped.size() - 10] ^= 0x20;
    const Case cases[] = {{"a byte changed", flipped},
                          {"cut short", good.substr(0, good.size() - 1)},
                          {"longer", good + "z"},
                          {"only the header", good.substr(0, 12)},
                          {"empty", ""},
                          {"something else", "not a cache file at all"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomic(file, c.content));
        EXPECT_FALSE(cache.Load("sound/music", "1")) << c.what;
    }
    ASSERT_TRUE(cache.Store("sound/music", "1", bytes));
    EXPECT_EQ(cache.Load("sound/music", "1"), bytes);
}

TEST_F(DiskCacheTest, WithoutAFolderNothingIsReadOrWritten) {
    DiskCache off;
    EXPECT_FALSE(off.enabled());
    EXPECT_FALSE(off.Store("k", "1", "v"));
    EXPECT_FALSE(off.Load("k", "1"));
}

}  // namespace
}  // namespace ms::test
