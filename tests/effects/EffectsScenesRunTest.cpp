// The effects' scenes as a player runs them: the executable headless with an input script, checked
// through its dump and log.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/Runner.h"

namespace ms::test {
namespace {

int ErrorLines(const GameRun& run) { return run.LogCount("Error in"); }

TEST(EffectsScenesRun, OnTheFiringRangeTwoShotsAreRelayedToTheArmsAndDrawn) {
    // Two presses of the shoot key, 0.5 s apart (the guns recharge in 0.25 s); the run ends two frames
    // after the second, while its tracer still shows.
    GameRun run = RunGame({"--headless", "--scene", "FiringRange", "--frames", "62"},
                          "30 key down J\n31 key up J\n60 key down J\n61 key up J\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto* relay = run.Component("ShotEffects", "ShootEventRelay");
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ((*relay)["shotsRelayed"], 2);
    const auto* tracer = run.Component("Weapon Tracer", "WeaponTracer");
    ASSERT_NE(tracer, nullptr) << "the second shot's tracer";
    EXPECT_EQ((*tracer)["frameBase"], 0);
    const auto* shells = run.Component("Shells", "ShellSpawner");
    ASSERT_NE(shells, nullptr);
    EXPECT_EQ((*shells)["shellCount"], 2);
    EXPECT_EQ(ErrorLines(run), 0);
}

TEST(EffectsScenesRun, InTheMeshParticlesSceneWalkingAndFiringLeaveTracks) {
    GameRun run = RunGame({"--headless", "--scene", "MeshParticles", "--frames", "120"},
                          "2 mouse move 1000 200\n5 key down D\n5 mouse down 0\n65 key up D\n65 key down W\n"
                          "110 key up W\n110 mouse up 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto* walker = run.Component("Walker", "MeshParticlesDemo");
    ASSERT_NE(walker, nullptr);
    EXPECT_GE((*walker)["footprints"].get<int>(), 10);
    EXPECT_GE((*walker)["puffs"].get<int>(), 10);
    const auto* prints = run.Component("Footprints", "MeshParticleSystem");
    ASSERT_NE(prints, nullptr);
    EXPECT_EQ((*prints)["quadCount"], (*walker)["footprints"]);
    const auto* shells = run.Component("Kit Shells", "ShellSpawner");
    ASSERT_NE(shells, nullptr);
    EXPECT_GE((*shells)["shellCount"].get<int>(), 5);
    EXPECT_EQ(ErrorLines(run), 0);
}

}  // namespace
}  // namespace ms::test
