/*
 * Tests the file helpers and the name check that keeps scene and template lookups inside their own
 * folders. The tests that touch the disk work in a temporary folder of their own and remove it at
 * the end. The write test makes the system itself refuse a write half way, to see that the old
 * content survives.
 */
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

TEST(Files, PlainFileNamesStayInTheirFolder) {
    using namespace std::string_literals;
    struct Case {
        std::string name;
        bool plain;
    };
    // The last row needs the s suffix: built from a plain C string, the name would end at the nul
    // and look like the valid "nul". Two dots are refused even in the middle of a name, as in
    // "x..y".
    const Case cases[] = {
        {"Gallery", true}, {"save_2", true},    {"prefs.json", true},  {".hidden", true},      {"", false},
        {"..", false},     {"../prefs", false}, {"a/b", false},        {"/etc/passwd", false}, {"a\\b", false},
        {"..\\up", false}, {"x..y", false},     {"nul\0byte"s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPlainFileName(c.name), c.plain);
    }
}

TEST(Files, SceneAndTemplateNamesCannotReachIntoAnotherFolder) {
    // The process id keeps test runs that go on at the same time out of each other's files.
    auto assets = std::filesystem::temp_directory_path() / ("mothership-filenames-" + std::to_string(::getpid()));
    ASSERT_TRUE(WriteFileAtomic(assets / "scenes" / "Level.json", R"({"entities": [{"name": "A"}]})"));
    ASSERT_TRUE(WriteFileAtomic(assets / "templates" / "Crate.json", R"({"name": "Crate"})"));
    {
        // The inner block ends the engine before its assets folder is deleted.
        test::EngineOptions options;
        options.assetsDir = assets;
        test::EngineHarness t(options);
        Engine& engine = t.engine();
        EXPECT_TRUE(engine.SceneExists("Level"));
        EXPECT_NE(engine.Template("Crate"), nullptr);
        // Both files exist, but only under the other folder.
        EXPECT_FALSE(engine.SceneExists("../templates/Crate"));
        std::string error;
        EXPECT_FALSE(engine.LoadSceneNow("../templates/Crate", &error));
        EXPECT_NE(error.find("unknown scene"), std::string::npos) << error;
        EXPECT_EQ(engine.Template("../scenes/Level"), nullptr);
        EXPECT_TRUE(t.log().Contains("Template \"../scenes/Level\": not a template name"));
    }
    std::filesystem::remove_all(assets);
}

TEST(Files, AFailedWriteSaysWhyAndLeavesTheOldFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("ms_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    // Files may grow to 16 bytes: the write stops part way with EFBIG (the signal it raises is ignored).
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process, so it is ignored before the limit is lowered.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit changes. The hard one stays, so the process may raise the limit again
    // afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = WriteFileAtomic(path, std::string(100, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler hold for the whole process, so both are put back before any check writes
    // output.
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    // Before, this said "(disk full?)" without the reason, or "Success" where errno was lost.
    EXPECT_NE(error.find("prefs.json.tmp: File too large"), std::string::npos) << error;
    // The new content goes to the .tmp file first, so a write that fails never touches prefs.json.
    EXPECT_EQ(ReadFile(path).value_or(""), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ms
