// The preference store's scratch session: a demo plays by the game's rules, writing scores as a match
// does, and leaves the player's stored values as they were.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace ms::test {
namespace {

// Gives each test its own folder, named by process id and test name, so runs side by side don't
// share a store. It is wiped before use as well as after, in case a killed run left one behind.
class PreferenceScratch : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("prefs-scratch-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    Log log;
};

TEST_F(PreferenceScratch, WritesAreReadBackButNeverStoredAndEndWithTheSession) {
    PreferenceStore p(dir, log);
    p.SetInt("highscore", 700);
    p.SetInt("aimStyle", 1);
    ASSERT_TRUE(p.Save());
    // The exact text on disk, kept to prove later that the session didn't touch the file.
    const std::string stored = ReadFile(dir / "prefs.json").value();

    p.BeginScratch();
    EXPECT_TRUE(p.IsScratching());
    EXPECT_EQ(p.GetInt("highscore"), 700) << "reads see the stored values";
    p.SetInt("score", 200);
    p.SetInt("highscore", 900);
    p.DeleteKey("aimStyle");
    EXPECT_EQ(p.GetInt("score"), 200);
    EXPECT_EQ(p.GetInt("highscore"), 900);
    EXPECT_FALSE(p.HasKey("aimStyle"));
    // The stored value is 1, but the session's delete hides it, so the caller's default of 5 comes
    // back.
    EXPECT_EQ(p.GetInt("aimStyle", 5), 5);
    // Hides stored keys and session values alike, yet a write made afterwards can be read again.
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("highscore"));
    p.SetInt("score", 300);
    EXPECT_EQ(p.GetInt("score"), 300);
    EXPECT_FALSE(p.dirty()) << "nothing to write";
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(ReadFile(dir / "prefs.json").value(), stored);

    p.EndScratch();
    EXPECT_FALSE(p.IsScratching());
    EXPECT_EQ(p.GetInt("highscore"), 700);
    EXPECT_EQ(p.GetInt("aimStyle"), 1);
    EXPECT_FALSE(p.HasKey("score"));
    // A new store reads from disk, so this checks the file and not the memory of p.
    EXPECT_EQ(PreferenceStore(dir, log).GetInt("highscore"), 700);
}

}  // namespace
}  // namespace ms::test
