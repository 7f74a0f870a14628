// The demo scene run by the executable: a box dropped on a static ground comes to rest on it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/app/Runner.h"

namespace ms::test {
namespace {

TEST(PhysicsDrop, HeadlessRunDumpsTheBoxRestingOnTheGround) {
    GameRun run = RunGame({"--headless", "--scene-file", TestData("PhysicsDrop.json"), "--frames", "200"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const std::string& line : run.logLines) {
        EXPECT_EQ(line.find("Collider2D on"), std::string::npos) << line;
        EXPECT_EQ(line.find("Body2D on"), std::string::npos) << line;
        EXPECT_EQ(line.find("unknown component"), std::string::npos) << line;
    }
    const nlohmann::json* box = run.Entity("Box");
    ASSERT_NE(box, nullptr);
    // Dropped turned by 20 degrees from y = 4 onto the ground's top at y = 0: it lands on a corner, tips
    // flat and rests with its centre half a side up (plus Box2D's polygon skin, 0.0167).
    EXPECT_NEAR((*box)["position"][1].get<float>(), 0.5f, 0.02f);
    EXPECT_LT(std::abs((*box)["position"][0].get<float>()), 2.0f) << "it tips and slides a little, no more";
    const nlohmann::json* body = run.Component("Box", "Body2D");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ((*body)["bodyType"], "dynamic");
    EXPECT_EQ((*body)["velocity"], nlohmann::json::array({0.0, 0.0}));
    float turn = (*box)["rotation"][2].get<float>();
    EXPECT_NEAR(std::remainder(turn, 90.0f), 0.0f, 0.5f) << "it lies on a side";
}

}  // namespace
}  // namespace ms::test
