/*
 * Checks which asset paths an AssetCache turns into files and which it refuses. The fixture builds
 * a small folder tree on disk, with links that stay inside the assets folder and links that leave
 * it, and captures the log, since the reason for a refusal is found only there. One test asks
 * Resolve directly; the other goes through a registered loader, and also shows that assets added
 * by name are found without any file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/core/AssetCache.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

/// An assets folder with one file, a secret file beside it, and links into and out of the folder.
class AssetPaths : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        base_ = fs::temp_directory_path() / ("mothership-assetpaths-" + std::to_string(::getpid()));
        // Leftovers must go first, because creating a link fails where one already exists.
        fs::remove_all(base_);
        root_ = base_ / "assets";
        // Nothing else makes the directories, so the setup counts on WriteFileAtomic to create the
        // parents. This has to come before the links, which are placed in the assets folder.
        ASSERT_TRUE(WriteFileAtomic(root_ / "art" / "tile.txt", "tile"));
        ASSERT_TRUE(WriteFileAtomic(base_ / "secret.txt", "secret"));
        // Points at the parent of the assets folder, which makes a loop: "up/assets" is the assets
        // folder again. The cleanup still ends, as remove_all deletes links without following
        // them.
        fs::create_directory_symlink(base_, root_ / "up");
        fs::create_symlink(base_ / "secret.txt", root_ / "secret.txt");
        fs::create_symlink(root_ / "art" / "tile.txt", root_ / "alias.txt");
        log_.AddSink(capture_);
    }
    void TearDown() override { fs::remove_all(base_); }

    fs::path base_, root_;
    Log log_;
    std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
};

TEST_F(AssetPaths, PathsInsideTheFolderResolveAndPathsLeavingItAreRefusedWithAReason) {
    AssetCache cache(root_, log_);
    struct Case {
        std::string path;
        bool inside;
        const char* reason;  ///< part of the log line for a refused path
    };
    const Case cases[] = {
        {"art/tile.txt", true, nullptr},
        {"art/../art/tile.txt", true, nullptr},
        {"alias.txt", true, nullptr},              // a link to a file inside the folder
        {"art/not-there-yet.png", true, nullptr},  // may be written later by a generator
        {(root_ / "art" / "tile.txt").string(), false, "an absolute path"},
        {(base_ / "secret.txt").string(), false, "an absolute path"},
        {"/etc/passwd", false, "an absolute path"},
        {"../secret.txt", false, "leads out of the assets folder"},
        {"art/../../secret.txt", false, "leads out of the assets folder"},
        {"secret.txt", false, "a link to a place outside"},
        {"up/secret.txt", false, "a link to a place outside"},
        {"up/assets/art/tile.txt", true, nullptr},  // out through a link and back in
        {"", false, "an empty path"},
        {"art", false, "names a folder"},  // the mixer read a folder as a clip of gigabytes
        {"art/", false, "names a folder"},
        {"up/assets/art", false, "names a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The capture is shared by all cases, and a refusal is expected to add exactly one line.
        capture_->lines.clear();
        fs::path resolved = cache.Resolve(c.path);
        if (c.inside) {
            EXPECT_FALSE(resolved.empty());
            EXPECT_TRUE(capture_->lines.empty());
        } else {
            EXPECT_TRUE(resolved.empty()) << resolved;
            ASSERT_EQ(capture_->lines.size(), 1u);
            EXPECT_NE(capture_->lines[0].find("\"" + c.path + "\": refused"), std::string::npos) << capture_->lines[0];
            EXPECT_NE(capture_->lines[0].find(c.reason), std::string::npos) << capture_->lines[0];
        }
    }
    // The answer is the assets folder joined with the path, in plain normal form, so callers can
    // open it directly.
    EXPECT_EQ(cache.Resolve("art/tile.txt"), (root_ / "art" / "tile.txt").lexically_normal());
}

TEST_F(AssetPaths, LoadersSeeOnlyResolvedFilesWhileGeneratedNamesNeedNoFile) {
    AssetCache cache(root_, log_);
    cache.RegisterLoader<std::string>([](const std::string& path, AssetCache& assets) -> std::shared_ptr<std::string> {
        fs::path file = assets.Resolve(path);
        // An empty path means refused. The loader passes that on as null, which is what Get
        // returns in the three checks on the secret file.
        if (file.empty()) return nullptr;
        auto text = ReadFile(file);
        return text ? std::make_shared<std::string>(*text) : nullptr;
    });
    cache.Add<std::string>("art/generated", std::make_shared<std::string>("drawn"));
    // As a file path this would be refused as absolute. It works because an added asset is found
    // by its name before any path is resolved.
    cache.Add<std::string>("/generated/with/a/slash", std::make_shared<std::string>("named"));

    auto tile = cache.Get<std::string>("art/tile.txt");
    ASSERT_TRUE(tile);
    EXPECT_EQ(*tile, "tile");
    EXPECT_FALSE(cache.Get<std::string>((base_ / "secret.txt").string()));
    EXPECT_FALSE(cache.Get<std::string>("secret.txt"));
    EXPECT_FALSE(cache.Get<std::string>("../secret.txt"));
    ASSERT_TRUE(cache.Get<std::string>("art/generated"));
    EXPECT_EQ(*cache.Get<std::string>("art/generated"), "drawn");
    ASSERT_TRUE(cache.Get<std::string>("/generated/with/a/slash"));
    EXPECT_EQ(*cache.Get<std::string>("/generated/with/a/slash"), "named");
}

}  // namespace
}  // namespace ms
