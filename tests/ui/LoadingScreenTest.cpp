// The loading scene as the scene loader uses it: it asks the loader to go on after its first frame and
// its bar shows the load's progress.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/SceneLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/support/Harness.h"
#include "ui/LoaderCallback.h"

namespace ms {
namespace {

// Reads the loading scene's bar and title frame by frame, first with the scene opened directly and
// then during a real load. In the second case `SceneLoader` brings in the Loading scene, and the
// target replaces it when ready. `Bar` and `Title` find their entities by path on each call, so
// they may be used only while the Loading scene is in.
float Bar(test::TestEngine& t) { return t.Find("UI/Bar/Fill").GetComponent<UiImage>()->fillAmount(); }
// Returns a reference into the Text component, so it must not be kept once the scene changes.
const std::string& Title(test::TestEngine& t) { return t.Find("UI/Title").GetComponent<Text>()->text; }

TEST(LoadingScreen, OpenedWithNoLoadPendingItGoesNowhereAndItsBarIsFull) {
    test::TestEngine t;
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Loading", &error)) << error;
    EXPECT_EQ(Bar(t), 0.0f) << "as the scene file has it";
    t.Step(3);
    EXPECT_FALSE(t.Find("Loader").GetComponent<LoaderCallback>()->isFirstUpdate);
    EXPECT_EQ(Bar(t), 1.0f);
    EXPECT_EQ(t.scene().name(), "Loading");
    EXPECT_EQ(Title(t), "Loading") << "no scene to name";
    EXPECT_FALSE(kit::SceneLoader::Of(t.engine()).IsLoading());
    for (const std::string& line : t.log().lines) EXPECT_TRUE(line.starts_with("Scene Loading loaded")) << line;
}

TEST(LoadingScreen, TheBarGrowsFromEmptyToFullWhileTheTargetLoadsAndThenTheTargetIsIn) {
    test::TestEngine t;
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("GridSaves", &error)) << error;
    t.Step();
    kit::SceneLoader& loader = kit::SceneLoader::Of(t.engine());
    // `Load` accepts the request here; the Loading scene is in place after the next step.
    ASSERT_TRUE(loader.Load("Kit"));
    t.Step();
    ASSERT_EQ(t.scene().name(), "Loading");

    std::vector<float> bar;
    // The limit of 200 frames ends the test if a load gets stuck.
    for (int frame = 0; frame < 200 && t.scene().name() == "Loading"; ++frame) {
        t.Step();
        // The step may have brought in the target, which does not have this bar, so the scene is
        // checked again before reading.
        if (t.scene().name() != "Loading") break;
        bar.push_back(Bar(t));
        EXPECT_EQ(Title(t), "Loading Kit") << "the screen names the scene it loads";
    }
    EXPECT_EQ(t.scene().name(), "Kit");
    ASSERT_GE(bar.size(), 4u) << "the Kit scene's art takes frames to make";
    EXPECT_EQ(bar.front(), 0.0f);
    for (size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]) << "frame " << i;
    EXPECT_GT(bar.back(), 0.5f);
    // The last bar seen is still short of full, because the target replaces the screen before a
    // full bar is shown.
    EXPECT_LT(bar.back(), 1.0f);
    EXPECT_EQ(loader.Progress(), 1.0f) << "nothing runs once the target is in";
}

}  // namespace
}  // namespace ms
