/*
 * Loads the Platformer scene and follows one death to its end: the tint and the countdown panel in
 * the next frame, the count running down, and the scene loaded again with a new player. The steps
 * are 1/60 s long, and the waits are chosen to fall on either side of the 1.5 s delay.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/PlatformerRestart.h"
#include "characters/PlayerPlatformer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"

namespace ms::characters {
namespace {

TEST(PlatformerRestart, ADeathShowsTheCountdownAndTheLevelStartsAgainAfterItsDelay) {
    test::TestEngine t{test::AtFrameTime(1.0f / 60.0f)};
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Platformer", &error)) << error;
    t.Step(10);
    Entity& panel = t.Find("HUD/FellPanel");
    EXPECT_FALSE(panel.activeSelf());
    // Kept only to compare addresses later; once the scene is loaded again it must not be
    // followed.
    PlayerPlatformer* first = PlayerPlatformer::Instance();
    ASSERT_NE(first, nullptr);

    MeshRenderer& body = *t.Find("Player/Body").GetComponent<MeshRenderer>();
    EXPECT_EQ(body.material().tint().a, 0.0f);
    PlayerPlatformer::Die_Static();
    t.Step(1);
    EXPECT_EQ(body.material().tint(), t.Find("Game").GetComponent<PlatformerRestart>()->deadTint);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(t.Find("HUD/FellPanel/Countdown").GetComponent<Text>()->text, "Back to the start in 1.5 s");
    EXPECT_TRUE(t.log().Contains("Platformer: fell at x 0, restarting"));
    t.StepSeconds(1.0f);
    EXPECT_EQ(t.Find("HUD/FellPanel/Countdown").GetComponent<Text>()->text, "Back to the start in 0.5 s");
    EXPECT_EQ(PlayerPlatformer::Instance(), first) << "not yet";

    // Together with the second above this makes 1.6 s, just past the delay.
    t.StepSeconds(0.6f);
    PlayerPlatformer* second = PlayerPlatformer::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isDead);
    // Looked up again, because panel refers to an entity of the scene that has been replaced.
    EXPECT_FALSE(t.Find("HUD/FellPanel").activeSelf());
    EXPECT_NEAR(second->GetPosition().x, 0.0f, 1e-3f);
    int loads = 0;
    for (const std::string& line : t.log().lines) {
        loads += line.rfind("Scene Platformer loaded", 0) == 0;
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
    }
    // The load at the start of the test and the one restart.
    EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace ms::characters
