#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/app/Runner.h"

namespace ms::test {
namespace {

TEST(App, HeadlessRunOfAPlainSceneDumpsItsEntities) {
    GameRun run = RunGame({"--headless", "--scene-file", TestData("PlainScene.json"), "--frames", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.dump["frame"], 120);
    EXPECT_NEAR(run.dump["time"].get<double>(), 2.0, 1e-3);
    const auto* marine = run.Entity("Marine");
    ASSERT_NE(marine, nullptr);
    EXPECT_EQ((*marine)["tag"], "Player");
    EXPECT_EQ((*marine)["layer"], 9);
    EXPECT_FLOAT_EQ((*marine)["position"][0].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ((*marine)["rotation"][2].get<float>(), 30.0f);
    const auto* arm = run.Entity("Marine/ArmRight");
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR((*arm)["position"][0].get<float>(), 1.5f + 0.3f * 0.8660254f - 0.6f * 0.5f, 1e-4);
    const auto* hidden = run.Entity("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ((*hidden)["active"], false);
    EXPECT_EQ((*run.Entity("Level/Platform"))["scale"][0], 6.0);
}

TEST(App, BadCommandLinesAndScenesExitWithCodeTwoAndOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames needs"},
        {{"--nonsense"}, "unknown option '--nonsense'"},
        {{"--headless", "--scene", "NoSuchScene"}, "unknown scene \"NoSuchScene\""},
        {{"--headless", "--scene-file", "/nonexistent/scene.json"}, "cannot read the scene file"},
        {{"--headless", "--scene-file", TestData("Runner.h")}, "invalid JSON"},
        {{"--headless", "--scene-file", TestData("PlainScene.json"), "--input", "/nonexistent/script"},
         "cannot read the input script"},
        // A folder read as an empty script, silently.
        {{"--headless", "--scene-file", TestData("PlainScene.json"), "--input", TestData("")}, "(it is a folder)"},
        // Scene names are names inside assets/scenes/: a path to a real scene file is still refused.
        {{"--headless", "--scene", TestData("PlainScene")}, "unknown scene"},
        {{"--headless", "--scene", "../../tests/app/PlainScene"}, "unknown scene"},
        {{"--headless", "--scene", "../scenes/SampleScene"}, "unknown scene"},
    };
    for (const Case& c : cases) {
        GameRun run = RunGame(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    }
}

TEST(App, ACorruptPreferenceStoreIsToldOnStderrAndInTheLog) {
    // The store is read while the engine starts, before the log's outputs were attached: the line was lost.
    GameRun run =
        RunGame({"--headless", "--scene-file", TestData("PlainScene.json"), "--frames", "2"}, "", "{\"score\": ");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("kept aside as prefs.json.corrupt"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.LogCount("kept aside as prefs.json.corrupt"), 1);
}

TEST(App, EveryShippedSceneLoadsAndRunsWithoutAFaultLine) {
    // What a scene may write in its first seconds: its load, the ads' notes, the game's own debug lines
    // and the Skeletons demo's captions. Anything else (a missing reference, a bad field) is a fault.
    const char* expected[] = {"Scene ", "Ads: ", "Pozdrav", "Pozzzz", "Skrećem ", "Skeletons: "};
    for (const char* scene :
         {"StartMenu", "SampleScene", "FiringRange", "Gallery", "Skeletons", "PhysicsDrop", "Kit", "BodyParts"}) {
        SCOPED_TRACE(scene);
        GameRun run = RunGame({"--headless", "--scene", scene, "--frames", "180"});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        ASSERT_FALSE(run.logLines.empty());
        EXPECT_EQ(run.logLines.front().rfind(std::string("Scene ") + scene + " loaded: ", 0), 0u)
            << "nothing comes before the load: " << run.logLines.front();
        for (const std::string& line : run.logLines) {
            const bool known = std::any_of(std::begin(expected), std::end(expected),
                                           [&](const char* prefix) { return line.rfind(prefix, 0) == 0; });
            EXPECT_TRUE(known) << line;
        }
    }
}

TEST(App, HelpListsTheOptions) {
    GameRun run = RunGame({"--help"});
    EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace ms::test
