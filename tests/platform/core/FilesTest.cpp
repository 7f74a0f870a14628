#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

TEST(Files, PlainFileNamesStayInTheirFolder) {
    using namespace std::string_literals;
    struct Case {
        std::string name;
        bool plain;
    };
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
    auto assets = std::filesystem::temp_directory_path() / ("mothership-filenames-" + std::to_string(::getpid()));
    ASSERT_TRUE(WriteFileAtomic(assets / "scenes" / "Level.json", R"({"entities": [{"name": "A"}]})"));
    ASSERT_TRUE(WriteFileAtomic(assets / "templates" / "Crate.json", R"({"name": "Crate"})"));
    {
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

}  // namespace
}  // namespace ms
