/*
 * Drives a scene change that passes through a loading scene. Load names the target and switches to
 * the loading scene at the next step; the target then stays pending until GoOn is called, and
 * Progress rises from 0 to 1 while it is prepared. The fixture registers small scenes and counts
 * how often the target is built, which shows whether a pending load ran once, twice or not at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/kit/SceneLoader.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

using kit::SceneLoader;

struct Loader : ::testing::Test {
    TestEngine t;
    SceneLoader& loader = SceneLoader::Of(t.engine());
    int targetBuilds = 0;
    void SetUp() override {
        t.engine().RegisterScene("Loading", [](Scene& s) { s.CreateEntity("Bar"); });
        // The builder captures the fixture, so targetBuilds counts real builds of the scene and
        // not just requests for it.
        t.engine().RegisterScene("Level", [this](Scene& s) {
            ++targetBuilds;
            s.CreateEntity("Level");
        });
    }
    const std::string& Current() { return t.scene().name(); }
};

TEST_F(Loader, LoadSwitchesToTheLoadingSceneAndKeepsTheTargetPending) {
    EXPECT_EQ(loader.Progress(), 1.0f);
    ASSERT_TRUE(loader.Load("Level"));
    t.Step();
    EXPECT_EQ(Current(), "Loading");
    EXPECT_TRUE(loader.IsPending());
    EXPECT_EQ(loader.Progress(), 0.0f);
    t.Step(5);
    EXPECT_EQ(Current(), "Loading");  // nothing goes on without GoOn
    EXPECT_EQ(targetBuilds, 0);
}

TEST_F(Loader, GoOnRunsThePendingLoadOnce) {
    loader.Load("Level");
    t.Step();
    loader.GoOn();
    // A second call before the next step must not queue the load again, or targetBuilds would
    // reach 2.
    loader.GoOn();
    t.Step(3);
    EXPECT_EQ(Current(), "Level");
    EXPECT_EQ(targetBuilds, 1);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(loader.Progress(), 1.0f);
    loader.GoOn();  // nothing pending any more
    t.Step(3);
    EXPECT_EQ(targetBuilds, 1);
    EXPECT_EQ(Current(), "Level");
}

TEST_F(Loader, WithNothingPendingGoOnDoesNothingAndProgressIsFull) {
    t.engine().LoadSceneNow("Loading");
    loader.GoOn();
    t.Step(3);
    EXPECT_EQ(Current(), "Loading");
    EXPECT_EQ(loader.Progress(), 1.0f);
    EXPECT_EQ(targetBuilds, 0);
}

TEST_F(Loader, ASceneFileIsPreparedStepByStepAndProgressGrows) {
    // The Kit gallery names a dozen pieces of drawn art: each is prepared in a frame of its own.
    loader.Load("Kit");
    t.Step();
    loader.GoOn();
    std::vector<float> seen;
    // The limit of 60 frames turns a load that gets stuck into a failed test rather than an
    // endless loop.
    for (int i = 0; i < 60 && Current() != "Kit"; ++i) {
        // Read before the step, so the first value is the progress right after GoOn and the last
        // one is from the frame before Kit appears.
        seen.push_back(loader.Progress());
        t.Step();
    }
    ASSERT_EQ(Current(), "Kit");
    ASSERT_GE(seen.size(), 8u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_GT(seen.back(), 0.5f);
    EXPECT_LT(seen.back(), 1.0f);
    EXPECT_EQ(loader.Progress(), 1.0f);
    EXPECT_FALSE(t.log().Contains("Error"));
}

TEST_F(Loader, UnknownScenesAreRefusedWithAReason) {
    EXPECT_FALSE(loader.Load("Nowhere"));
    // The target is known here but the loading scene is not; that alone must refuse the load.
    EXPECT_FALSE(loader.Load("Level", "NoLoadingScreen"));
    t.Step();
    EXPECT_EQ(loader.Progress(), 1.0f);
    EXPECT_TRUE(t.log().Contains("SceneLoader: cannot load \"Nowhere\""));
    EXPECT_TRUE(t.log().Contains("no scene \"NoLoadingScreen\""));
}

TEST_F(Loader, AnotherLoadInBetweenDropsThePendingOne) {
    t.engine().RegisterScene("Menu", [](Scene& s) { s.CreateEntity("Menu"); });
    loader.Load("Level");
    t.Step();
    // Goes to the engine directly, past the loader, which must notice that its loading scene was
    // left and forget "Level".
    t.engine().LoadScene("Menu");
    t.Step();
    loader.GoOn();
    t.Step(3);
    EXPECT_EQ(Current(), "Menu");
    EXPECT_EQ(targetBuilds, 0);
    EXPECT_EQ(loader.Progress(), 1.0f);
}

}  // namespace
}  // namespace ms::test
