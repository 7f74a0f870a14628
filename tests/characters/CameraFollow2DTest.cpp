/*
 * Checks that a following camera starts at its goal, eases after a moved target and stops at its
 * limits.
 */
#include <gtest/gtest.h>

#include "characters/CameraFollow2D.h"
#include "tests/support/Harness.h"

namespace ms::characters {
namespace {

TEST(CameraFollow2D, StartsOverItsTargetEasesAfterItAndKeepsToItsLimits) {
    test::TestEngine t{test::AtFrameTime(1.0f / 50.0f)};
    Entity& target = t.Build(R"({"name": "Runner", "position": [10, 5, 0]})");
    Entity& camera = t.Build(R"({"name": "Cam", "position": [0, 0, -10], "components": [{"type": "CameraFollow2D",
        "target": "Runner", "offset": [20, 2], "smoothTime": 0.1, "minX": 0, "maxX": 100, "minY": -50}]})");
    t.Step(1);
    // The goal is target plus offset, 10 + 20 = 30 and 5 + 2 = 7, while z keeps the camera's own
    // -10.
    EXPECT_EQ(camera.transform().position(), (Vec3{30, 7, -10})) << "no glide in from the origin";

    target.transform().SetPosition({40, 5, 0});
    t.Step(1);
    float x = camera.transform().position().x;
    // The new goal is 40 + 20 = 60, so one frame must land strictly between 30 and 60.
    EXPECT_GT(x, 30.0f);
    EXPECT_LT(x, 60.0f) << "eases, never jumps";
    t.StepSeconds(1.0f);
    EXPECT_NEAR(camera.transform().position().x, 60.0f, 0.01f);

    // Down a pit and off the level's end: the view stops at its limits, and its depth never changes.
    target.transform().SetPosition({500, -300, 0});
    // The unclamped goal would be (520, -298); maxX cuts it to 100 and minY to -50.
    t.StepSeconds(2.0f);
    EXPECT_NEAR(camera.transform().position().x, 100.0f, 0.01f);
    EXPECT_NEAR(camera.transform().position().y, -50.0f, 0.01f);
    EXPECT_EQ(camera.transform().position().z, -10.0f);
}

}  // namespace
}  // namespace ms::characters
