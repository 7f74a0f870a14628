/*
 * Checks how dirt puffs are spawned, animated, slowed and removed, by calling the handler directly
 * and reading its list. The fixture builds one entity holding both the handler and the mesh
 * particle system it draws with, so the tests can compare a puff in singleList with its quad in
 * the system. Time moves only through t.Step(), at 0.025 s a frame, which lets a test predict
 * timers and speeds exactly.
 */
#include "effects/DirtParticleSystemHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/StateDump.h"
#include "platform/kit/MeshParticleSystem.h"
#include "tests/effects/EffectsScenes.h"
#include "tests/support/Harness.h"

namespace ms::effects {
namespace {

class DirtParticleSystemHandlerTest : public ::testing::Test {
protected:
    // 0.025 s divides the 0.1 s frames into four frames of time, far from a rounding edge.
    ms::test::TestEngine t{ms::test::AtFrameTime(0.025f)};
    DirtParticleSystemHandler* dirt = nullptr;
    kit::MeshParticleSystem* particles = nullptr;

    void SetUp() override {
        Entity& e = t.Build(test::ParticleEntity("Dirt", "DirtParticleSystemHandler", 9));
        dirt = e.GetComponent<DirtParticleSystemHandler>();
        particles = e.GetComponent<kit::MeshParticleSystem>();
        ASSERT_NE(dirt, nullptr);
        // One frame passes before each test body, so every puff a test spawns meets a handler that
        // has already been through a frame.
        t.Step();
    }
};

TEST_F(DirtParticleSystemHandlerTest, TheHandlerIsTheInstanceAndTakesTheSystemBesideIt) {
    EXPECT_EQ(DirtParticleSystemHandler::Instance(), dirt);
    EXPECT_EQ(dirt->meshParticleSystem.Get(), particles);
    EXPECT_TRUE(dirt->singleList.empty());
    Entity& second = t.Build(test::ParticleEntity("Dirt2", "DirtParticleSystemHandler", 9));
    EXPECT_EQ(DirtParticleSystemHandler::Instance(), second.GetComponent<DirtParticleSystemHandler>())
        << "the most recently created";
    second.Destroy();
    t.Step();
    // The first handler still exists here, yet Instance() does not fall back to it once the newer
    // one is gone.
    EXPECT_EQ(DirtParticleSystemHandler::Instance(), nullptr) << "a destroyed handler is never handed out";
}

TEST_F(DirtParticleSystemHandlerTest, APuffStartsAsOneQuadWithTheGivenValues) {
    dirt->SpawnDirt({3, 4, 0}, {1, 0, 0});
    ASSERT_EQ(dirt->singleList.size(), 1u);
    const DirtParticleSystemHandler::Single& s = dirt->singleList[0];
    EXPECT_EQ(s.meshParticleSystem.Get(), particles);
    EXPECT_EQ(s.position, (Vec3{3, 4, 0}));
    EXPECT_EQ(s.quadSize, (Vec3{2.5f, 2.5f, 0}));
    EXPECT_GE(s.moveSpeed, 20.0f);
    EXPECT_LE(s.moveSpeed, 30.0f);
    EXPECT_EQ(s.uvIndex, 0);
    EXPECT_FLOAT_EQ(s.uvIndexTimer, 0.0f);
    EXPECT_FLOAT_EQ(s.uvIndexTimerMax, 0.1f);
    EXPECT_TRUE(particles->IsLive(s.quadIndex));
    EXPECT_EQ(particles->quadCount(), 1);
}

TEST_F(DirtParticleSystemHandlerTest,
       APuffToTheRightMovesRightSlowsDownShowsFramesZeroToSevenAndIsGoneAfterAboutPointEight) {
    dirt->SpawnDirt({0, 0, 0}, {1, 0, 0});
    std::vector<int> frames;
    // The huge lastStep lets the first frame's distance pass the "less ground" check, as there is
    // no earlier step to compare with.
    float lastX = 0.0f, lastSpeed = dirt->singleList[0].moveSpeed, lastStep = 1e9f;
    int steps = 0;
    // The cap of 100 steps (2.5 s) ends the loop even if a puff never finishes; the checks below
    // then fail instead of the test hanging.
    while (!dirt->singleList.empty() && steps < 100) {
        t.Step();
        ++steps;
        // The step may just have removed the puff, so the list is checked again before element 0
        // is read.
        if (dirt->singleList.empty()) break;
        const DirtParticleSystemHandler::Single& s = dirt->singleList[0];
        // Notes an index only when it changes, so the four steps spent on each frame leave one
        // entry.
        if (frames.empty() || frames.back() != s.uvIndex) frames.push_back(s.uvIndex);
        EXPECT_GT(s.position.x, lastX);
        EXPECT_LT(s.position.x - lastX, lastStep) << "each frame it covers less ground";
        EXPECT_LT(s.moveSpeed, lastSpeed);
        EXPECT_FLOAT_EQ(s.position.y, 0.0f);
        lastStep = s.position.x - lastX;
        lastX = s.position.x;
        lastSpeed = s.moveSpeed;
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Eight frames of 0.1 s make 0.8 s, or 32 steps; the tolerance of 0.03 allows one step of
    // 0.025 either way.
    EXPECT_NEAR(steps * t.dt(), 0.8f, 0.03f);
    EXPECT_EQ(particles->quadCount(), 0) << "its quad goes with it";
    // Speed 20-30 decaying by 3.5 per second of itself: it drifts less than 30 / 3.5 units in all.
    EXPECT_GT(lastX, 4.0f);
    EXPECT_LT(lastX, 30.0f / 3.5f);
}

TEST_F(DirtParticleSystemHandlerTest, APuffThatHasAlmostStoppedGoesBeforeItsFramesRunOut) {
    dirt->SpawnDirt({0, 0, 0}, {0, 1, 0});
    // The loss in one step is about 0.0092, which leaves 0.0958. Only the speed can end the puff
    // here, since its first frame has run for just 0.025 of 0.1 s.
    dirt->singleList[0].moveSpeed = 0.105f;
    t.Step();
    EXPECT_TRUE(dirt->singleList.empty()) << "0.105 - 0.105 * 3.5 * 0.025 is below 0.1";
    EXPECT_EQ(particles->quadCount(), 0);
}

TEST_F(DirtParticleSystemHandlerTest, AFinishedPuffInTheMiddleOfTheListDoesNotSkipTheNextOne) {
    for (int i = 0; i < 3; ++i) dirt->SpawnDirt({0, 10.0f * i, 0}, {1, 0, 0});
    t.Step();
    DirtParticleSystemHandler::Single& middle = dirt->singleList[1];
    middle.uvIndex = 7;
    // 0.099 + 0.025 passes 0.1, so the puff runs past frame 7, the last one, and is removed in
    // this step.
    middle.uvIndexTimer = 0.099f;  // its last frame ends this coming frame
    // The quad index and the next puff are copied now, because the removal changes what the list's
    // elements hold and a reference would show the new contents.
    const int middleQuad = middle.quadIndex;
    const DirtParticleSystemHandler::Single before = dirt->singleList[2];

    t.Step();
    ASSERT_EQ(dirt->singleList.size(), 2u);
    EXPECT_FALSE(particles->IsLive(middleQuad));
    const DirtParticleSystemHandler::Single& after = dirt->singleList[1];
    EXPECT_EQ(after.quadIndex, before.quadIndex) << "the last puff moved into the middle's place";
    // The timer goes from 0.025 to 0.05, still short of a frame change; a puff skipped during the
    // removal would have stayed at 0.025.
    EXPECT_FLOAT_EQ(after.uvIndexTimer, before.uvIndexTimer + t.dt()) << "and was updated in the same frame";
    EXPECT_GT(after.position.x, before.position.x);
    EXPECT_LT(after.moveSpeed, before.moveSpeed);
    EXPECT_EQ(particles->quadCount(), 2);
}

TEST_F(DirtParticleSystemHandlerTest, TheDumpShowsThePuffsAndTheirFields) {
    dirt->SpawnDirt({0, 0, 0}, {1, 0, 0});
    t.Step();
    const std::string dump = DumpState(t.engine());
    for (const char* field :
         {"\"singleList\"", "\"meshParticleSystem\"", "\"quadIndex\"", "\"quadSize\"", "\"moveSpeed\"", "\"uvIndex\"",
          "\"uvIndexTimer\"", "\"uvIndexTimerMax\"", "\"direction\"", "\"Instance\": true"})
        EXPECT_NE(dump.find(field), std::string::npos) << field;
}

}  // namespace
}  // namespace ms::effects
