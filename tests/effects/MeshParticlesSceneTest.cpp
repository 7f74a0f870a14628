/*
 * Plays the shipped MeshParticles scene with scripted input and checks that walking and shooting
 * leave their effects together. The script drives the player for 62 frames while the loop samples
 * the short-lived objects; afterwards the walker's counters are compared with what the particle
 * systems hold. A pause without input then separates the puffs, which end, from the footprints,
 * which stay.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "characters/CharacterAim_Base.h"
#include "effects/DirtParticleSystemHandler.h"
#include "effects/FootprintParticleSystemHandler.h"
#include "effects/MeshParticlesDemo.h"
#include "effects/WeaponTracer.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/kit/MeshParticleSystem.h"
#include "platform/kit/MuzzleFlash.h"
#include "platform/kit/ShellSpawner.h"
#include "tests/support/Harness.h"

namespace ms::effects {
namespace {

TEST(MeshParticlesScene, WalkingLeavesDirtAndFootprintsAndEveryShotATracerFlashAndShell) {
    ms::test::TestEngine t;
    std::ifstream in(ms::test::AssetsDir() / "scenes" / "MeshParticles.json");
    std::stringstream text;
    text << in.rdbuf();
    t.LoadSceneJson(text.str(), "MeshParticles");
    auto& aim = t.Find("Player").Require<characters::CharacterAim_Base>();
    int shots = 0;
    // An independent count of the shots, to hold against the number of shells below.
    aim.OnShoot.Subscribe(aim, [&](characters::CharacterAim_Base*, const auto&) { ++shots; });
    const Vec3 start = aim.GetPosition();

    // Walk right for a second while firing up and to the right, then stand.
    t.PlayScript("1 mouse move 1100 150\n2 key down D\n2 mouse down 0\n62 key up D\n62 mouse up 0\n");
    // Tracers and flashes may be gone by the end of the run, so the highest number seen in a
    // single frame is kept.
    int tracersSeen = 0, flashesSeen = 0;
    for (int i = 0; i < 62; ++i) {
        t.Step();
        tracersSeen = std::max(tracersSeen, static_cast<int>(t.scene().FindAll<WeaponTracer>().size()));
        flashesSeen = std::max(flashesSeen, static_cast<int>(t.scene().FindAll<kit::MuzzleFlash>().size()));
    }
    const auto& walker = *t.Find("Walker").GetComponent<MeshParticlesDemo>();
    EXPECT_GT(aim.GetPosition().x - start.x, 40.0f) << "it walked";
    EXPECT_GE(walker.footprints, 5);
    EXPECT_EQ(FootprintParticleSystemHandler::Instance()->meshParticleSystem->quadCount(), walker.footprints);
    EXPECT_GE(walker.puffs, 7);
    // Checked as soon as the walk ends, while the latest puffs still have frames to show.
    EXPECT_GT(DirtParticleSystemHandler::Instance()->singleList.size(), 0u);
    EXPECT_GE(shots, 5);
    EXPECT_EQ(kit::ShellSpawner::Instance(t.engine()).shellCount(), shots) << "one shell per shot";
    EXPECT_GE(tracersSeen, 1);
    EXPECT_GE(flashesSeen, 1);

    // Longer than a puff's eight frames of 0.1 s, so even one spawned on the last step of the walk
    // has run out.
    t.StepSeconds(1.5f);
    EXPECT_TRUE(DirtParticleSystemHandler::Instance()->singleList.empty()) << "puffs end";
    EXPECT_EQ(FootprintParticleSystemHandler::Instance()->meshParticleSystem->quadCount(), walker.footprints)
        << "footprints stay";
    for (const std::string& line : t.log().lines) EXPECT_EQ(line.find("Error in"), std::string::npos) << line;
}

}  // namespace
}  // namespace ms::effects
