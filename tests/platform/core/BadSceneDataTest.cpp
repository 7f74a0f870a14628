/*
 * Feeds damaged scenes and templates to an engine and checks that it reports them and carries on.
 * Each test starts its own harness, loads JSON built in the test, then looks both at the log or
 * error text and at what was actually created. The themes are values that don't fit their field,
 * nesting that is too deep, too many components on one entity, and templates that lead back to
 * themselves.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/SceneBuilder.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// An engine with just the test types installed. The assets folder stays an empty path unless a
// test passes its own.
EngineOptions CoreOnly(fs::path assets = {}) {
    EngineOptions o;
    o.install = RegisterTestTypes;
    o.assetsDir = std::move(assets);
    return o;
}

/// A scene whose entities nest `levels` deep through their children.
std::string NestedScene(int levels) {
    std::string text = R"({"entities": [)";
    // Every level opens an object and a list, closed in reverse by the next loop. Two levels give
    // an entity L holding one L whose children list is empty, and the brackets nest 2 x levels + 2
    // deep.
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

TEST(BadSceneData, FieldsOfTheWrongSizeOrKindAreReportedWithFileAndFieldAndKeepTheirValues) {
    EngineHarness t(CoreOnly());
    // The values lie just beyond what the fields can hold: 1e39 is a valid double but above the
    // float maximum of about 3.4e38, 4294967296 is 2 to the power 32, and 2147483648 is one more
    // than the largest 32-bit int. The last reference has a good index but no closing bracket.
    t.LoadSceneJson(R"({"entities": [
        {"name": "Far", "position": [1e39, 0, 0], "rotation": [0, 0, -1e39]},
        {"name": "Counter", "components": [{"type": "Recorder", "counter": 4294967296}]},
        {"name": 5, "tag": "Numbered"},
        {"name": "Pointer", "components": [{"type": "Recorder", "partner": "Counter#Recorder[2147483648]"},
                                           {"type": "Recorder", "partner": "Counter#Recorder[-1]"},
                                           {"type": "Recorder", "partner": "Counter#Recorder[0"}]}]})",
                    "Bad");
    struct Expected {
        const char* line;
    };
    const Expected lines[] = {
        {"Bad.json: Far.position: a number from -1e9 to 1e9 was expected"},
        {"Bad.json: Far.rotation: a number from -1e9 to 1e9 was expected"},
        {"Bad.json: Counter#Recorder.counter: a whole number from -2147483648 to 2147483647 was expected"},
        {"Bad.json: Entity.name: expected a string"},
        {"Bad.json: Pointer#Recorder.partner: \"Counter#Recorder[2147483648]\": the component index must be"},
        {"Bad.json: Pointer#Recorder.partner: \"Counter#Recorder[-1]\": the component index must be"},
        {"Bad.json: Pointer#Recorder.partner: \"Counter#Recorder[0\": the component index must be"},
    };
    for (const Expected& e : lines) EXPECT_TRUE(t.log().Contains(e.line)) << e.line;
    // Only x was out of range, yet the whole vector is dropped, not just that number.
    EXPECT_EQ(t.Find("Far").transform().position(), (Vec3{0, 0, 0}));
    // Cutting 4294967296 down to 32 bits would give 0 as well, so it is the log line above that
    // proves the value was refused.
    EXPECT_EQ(t.Find("Counter").GetComponent<Recorder>()->counter, 0);
    EXPECT_EQ(t.Find("Pointer").GetComponent<Recorder>()->partner.Get(), nullptr);
}

TEST(BadSceneData, DeepNestingIsRefusedWithTheFileWhileReasonableDepthLoads) {
    EngineHarness t(CoreOnly());
    // 100 000 levels of children overflowed the stack.
    ASSERT_TRUE(WriteFileAtomic(t.dataDir() / "Deep.json", NestedScene(100000)));
    std::string error;
    EXPECT_FALSE(t.engine().LoadSceneFile(t.dataDir() / "Deep.json", &error));
    EXPECT_NE(error.find("Deep.json: invalid JSON (lists and objects nest"), std::string::npos) << error;
    // The limit must not hit ordinary scenes: 100 levels, about 200 nested brackets, load
    // completely with one entity per level.
    t.LoadSceneJson(NestedScene(100), "Deep100");
    EXPECT_EQ(t.scene().entityCount(), 100);
}

TEST(BadSceneData, AnEntityWithAbsurdlyManyComponentsKeepsTheFirstOnesAndSaysSo) {
    EngineHarness t(CoreOnly());
    // 1800 colliders on one entity took seconds to load: each looked for a body among all the others.
    auto scene = [](size_t count) {
        std::string text = R"({"entities": [{"name": "Crowded", "components": [)";
        for (size_t i = 0; i < count; ++i) text += std::string(i ? "," : "") + R"({"type": "Recorder"})";
        return text + "]}]}";
    };
    // Exactly at the limit everything is kept and nothing is logged. This must be checked before
    // the larger scene is loaded, as the log is not cleared in between.
    t.LoadSceneJson(scene(kMaxComponentsPerEntity), "Full");
    EXPECT_EQ(t.Find("Crowded").GetComponents<Recorder>().size(), kMaxComponentsPerEntity);
    EXPECT_FALSE(t.log().Contains("components, more than"));
    t.LoadSceneJson(scene(5000), "Crowded");
    EXPECT_EQ(t.Find("Crowded").GetComponents<Recorder>().size(), kMaxComponentsPerEntity);
    EXPECT_TRUE(
        t.log().Contains("Crowded.json: Crowded.components: 5000 components, more than the 256 an entity may "
                         "have; the rest are left out"));
}

/// An assets folder with templates that copy each other in a cycle, and one that copies itself.
class TemplateCycles : public ::testing::Test {
protected:
    void SetUp() override {
        assets_ = fs::temp_directory_path() / ("mothership-cycles-" + std::to_string(::getpid()));
        fs::remove_all(assets_);
        // The ASSERT leaves only this lambda, so the remaining files are still written after a
        // failure; gtest then skips the test body.
        auto write = [&](const std::string& name, const std::string& text) {
            ASSERT_TRUE(WriteFileAtomic(assets_ / "templates" / (name + ".json"), text));
        };
        // Ship and Turret pass the cycle on through a child, while Gun closes it with a template
        // on its own top entity.
        write("Ship", R"({"name": "Ship", "children": [{"name": "Turret", "template": "Turret"}]})");
        write("Turret", R"({"name": "Turret", "children": [{"name": "Gun", "template": "Gun"}]})");
        write("Gun", R"({"name": "Gun", "template": "Ship"})");
        write("Mirror", R"({"name": "Mirror", "template": "Mirror"})");
        // No template is copied here. The cycle comes from a component field that refers to the
        // very template it is part of.
        write("Echo", R"({"name": "Echo", "components": [{"type": "Recorder", "partner": "template:Echo#Recorder"}]})");
    }
    void TearDown() override { fs::remove_all(assets_); }
    fs::path assets_;
};

TEST_F(TemplateCycles, ACycleIsReportedWithItsChainInsteadOfOverflowingTheStack) {
    EngineHarness t(CoreOnly(assets_));
    struct Case {
        const char* name;
        const char* line;
    };
    // Each chain begins with the file that was asked for and ends where that file turns up again.
    const Case cases[] = {
        {"Ship",
         "Template \"Ship\": Ship.json refers to itself through Ship.json -> Turret.json -> Gun.json -> Ship.json"},
        {"Mirror", "Template \"Mirror\": Mirror.json refers to itself through Mirror.json -> Mirror.json"},
        {"Echo", "Template \"Echo\": Echo.json refers to itself through Echo.json -> Echo.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one engine, so without this a line from an earlier case could satisfy a
        // later one.
        t.log().lines.clear();
        EXPECT_NE(t.engine().Template(c.name), nullptr) << "the template itself still loads, without the cycle";
        EXPECT_TRUE(t.log().Contains(c.line));
    }
}

}  // namespace
}  // namespace ms::test
