/*
 * Runs the Kit scene headless for a fixed number of frames with scripted input, then judges the
 * run by its exit code, its log and a JSON dump of the scene at the end. The first test clicks
 * through the effects and reads the state they leave in their components. The second stops the
 * same script at two different frames, to catch the loading screen halfway and the scene after its
 * return.
 */
#include <gtest/gtest.h>

#include "tests/app/Runner.h"

namespace ms::test {
namespace {

// Counts components rather than entities: an entity that carries two of the type adds two. The
// comparison adds 1 or 0.
int CountWith(const GameRun& run, const std::string& type) {
    int n = 0;
    for (const auto& e : run.dump["entities"])
        for (const auto& c : e["components"]) n += c["type"] == type;
    return n;
}

TEST(KitScene, ClicksSpawnEveryEffectWithoutAnError) {
    // The picture lands in the test's working folder (the build tree), to look at after a run.
    GameRun run = RunGame({"--scene", "Kit", "--headless", "--frames", "96", "--screenshot", "kit-scene.png"},
                          TestDataText("KitScene.input"));
    // The checks below read the dump, so a failed run stops here and shows its error output.
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.LogCount("Error"), 0);
    EXPECT_EQ(run.LogCount("Scene Kit loaded"), 1);

    const auto* shells = run.Component("Kit Shells", "ShellSpawner");
    ASSERT_NE(shells, nullptr);
    EXPECT_EQ((*shells)["shellCount"], 3);
    const auto* blood = run.Component("Kit Blood", "BloodSpawner");
    ASSERT_NE(blood, nullptr);
    // Three bursts of at least 13 drops, so 39 or more; the exact number is left open.
    EXPECT_GE((*blood)["dropCount"].get<int>(), 3 * 13);  // two sprays and the flying body's

    const auto* ground = run.Component("Ground", "MeshParticleSystem");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ((*ground)["quadCount"], 15000);
    EXPECT_EQ((*run.Component("UI/Counter", "Text"))["text"],
              "Mesh particles: 15000 / 15000  (full: adds are dropped)");
    EXPECT_GT((*run.Component("Dirt", "MeshParticleSystem"))["quadCount"].get<int>(), 0);

    EXPECT_EQ((*run.Component("Dummy", "ClickHandler"))["clicks"], 2);
    EXPECT_GT((*run.Component("Coin", "SpriteAnimator"))["loops"].get<int>(), 0);
    EXPECT_EQ((*run.Component("Kit Warning Tooltip", "WarningTooltip"))["text"], "This button is locked!");
    EXPECT_EQ(CountWith(run, "FlyingBody"), 1);
    EXPECT_EQ(CountWith(run, "MuzzleFlash"), 1);
    EXPECT_EQ((*run.Component("Gallery", "KitGallery"))["shots"], 3);
    // Still shaking at the end: the view is off its place, the camera's transform is not.
    const auto* camera = run.Entity("Main Camera");
    ASSERT_NE(camera, nullptr);
    // The dump holds plain JSON numbers, so this compares exactly: a shake that leaked into the
    // transform, however slightly, would fail here.
    EXPECT_EQ((*camera)["position"], nlohmann::json::array({0.0, 0.0, -10.0}));
    EXPECT_NE((*run.Component("Main Camera", "Camera"))["viewOffset"], nlohmann::json::array({0.0, 0.0, 0.0}));
}

TEST(KitScene, TheReloadButtonGoesThroughTheLoadingScreenAndItsBarFillsStepByStep) {
    const std::string script = "5 click UI/Panel/LoadBtn\n";
    // The click comes at frame 5, so 13 frames end the run while the loading scene is still
    // filling its bar. The wide bounds, 0.1 to 0.9, leave room for a change in the number of
    // steps.
    GameRun midway = RunGame({"--scene", "Kit", "--headless", "--frames", "13"}, script);
    ASSERT_EQ(midway.exitCode, 0) << midway.stderrText;
    EXPECT_EQ(midway.dump["scene"], "KitLoading");
    const auto* fill = midway.Component("UI/Bar/Fill", "UiImage");
    ASSERT_NE(fill, nullptr);
    EXPECT_GT((*fill)["fillAmount"].get<float>(), 0.1f);
    EXPECT_LT((*fill)["fillAmount"].get<float>(), 0.9f);

    GameRun done = RunGame({"--scene", "Kit", "--headless", "--frames", "40"}, script);
    ASSERT_EQ(done.exitCode, 0) << done.stderrText;
    EXPECT_EQ(done.dump["scene"], "Kit");
    EXPECT_EQ(done.LogCount("Scene KitLoading loaded"), 1);
    // Once at the start and once on coming back through KitLoading.
    EXPECT_EQ(done.LogCount("Scene Kit loaded"), 2);
    EXPECT_EQ(done.LogCount("Error"), 0);
}

}  // namespace
}  // namespace ms::test
