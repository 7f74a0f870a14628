/*
 * Checks footprints through the quads they leave in the mesh particle system: their size, angle
 * and centre, and that they stay until the system is full. The fixture puts the handler and the
 * system on one entity, and the tests read the finished corners back from the mesh on its
 * MeshFilter instead of trusting the values passed in.
 */
#include "effects/FootprintParticleSystemHandler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/StateDump.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MeshParticleSystem.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "tests/effects/EffectsScenes.h"
#include "tests/support/Harness.h"

namespace ms::effects {
namespace {

class FootprintParticleSystemHandlerTest : public ::testing::Test {
protected:
    ms::test::TestEngine t;
    FootprintParticleSystemHandler* footprints = nullptr;
    kit::MeshParticleSystem* particles = nullptr;

    void SetUp() override {
        Entity& e =
            t.Build(test::ParticleEntity("Footprints", "FootprintParticleSystemHandler", 1, "art/effects/footprint"));
        footprints = e.GetComponent<FootprintParticleSystemHandler>();
        particles = e.GetComponent<kit::MeshParticleSystem>();
        ASSERT_NE(footprints, nullptr);
        t.Step();
    }
    // Fetches the mesh through the MeshFilter beside the particle system, so the tests see the
    // corners that are handed on for drawing.
    const Mesh& DrawnMesh() { return *particles->Require<MeshFilter>().sharedMesh(); }
};

TEST_F(FootprintParticleSystemHandlerTest, TheHandlerIsTheInstanceAndTakesTheSystemBesideIt) {
    EXPECT_EQ(FootprintParticleSystemHandler::Instance(), footprints);
    EXPECT_EQ(footprints->meshParticleSystem.Get(), particles);
    const std::string dump = DumpState(t.engine());
    for (const char* field : {"\"meshParticleSystem\": \"Footprints#MeshParticleSystem\"", "\"Instance\": true"})
        EXPECT_NE(dump.find(field), std::string::npos) << field;
    footprints->entity().Destroy();
    t.Step();
    EXPECT_EQ(FootprintParticleSystemHandler::Instance(), nullptr);
}

TEST_F(FootprintParticleSystemHandlerTest, AFootprintIsAThreeByThreeQuadTurnedByItsWalkingAngleAndNinetyDegrees) {
    // The expected rotation is the walking angle plus 90: the diagonal {1, 1, 0} walks at 45 and
    // gives 135, and straight down at 270 gives 360.
    struct Row {
        Vec3 direction;
        float rotation;
    } rows[] = {{{1, 0, 0}, 90}, {{0, 1, 0}, 180}, {{-1, 0, 0}, 270}, {{0, -1, 0}, 360}, {{1, 1, 0}, 135}};
    for (int i = 0; i < 5; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.rotation);
        const Vec3 at{10.0f * static_cast<float>(i), 5, 0};
        footprints->SpawnFootprint(at, row.direction);
        ASSERT_EQ(particles->quadCount(), i + 1);
        // The quad's corners, counter-clockwise from its lower left before turning: its bottom edge runs
        // along its own x axis, turned by the rotation.
        const Mesh& mesh = DrawnMesh();
        // Each quad takes four vertices in spawn order, so the third footprint (i = 2) starts at
        // vertex 8. No step runs after the spawn, so the mesh must already hold the new quad.
        const size_t base = static_cast<size_t>(i) * 4;
        const Vec3 bottom = mesh.vertices[base + 1] - mesh.vertices[base];
        const Vec3 side = mesh.vertices[base + 2] - mesh.vertices[base + 1];
        EXPECT_NEAR(bottom.Length(), 3.0f, 1e-4f);
        EXPECT_NEAR(side.Length(), 3.0f, 1e-4f);
        const float drawn = kit::AngleOfVector(bottom);
        // The remainder folds the difference into -180 to 180, so a drawn angle of 0 matches the
        // expected 360.
        EXPECT_NEAR(std::remainder(drawn - row.rotation, 360.0f), 0.0f, 1e-3f) << drawn;
        // The first and third corners lie diagonally opposite, so their midpoint is the centre
        // whatever the rotation.
        const Vec3 centre = (mesh.vertices[base] + mesh.vertices[base + 2]) * 0.5f;
        EXPECT_NEAR(Distance(centre, at), 0.0f, 1e-4f);
    }
}

TEST_F(FootprintParticleSystemHandlerTest, FootprintsStayAndThe15001stIsSilentlyDropped) {
    // Fills the system to its limit, with the prints laid out in 150 rows of 100.
    for (int i = 0; i < kit::MeshParticleSystem::kMaxQuads; ++i)
        footprints->SpawnFootprint({static_cast<float>(i % 100), static_cast<float>(i / 100), 0}, {1, 0, 0});
    EXPECT_EQ(particles->quadCount(), 15000);
    // With no room left the extra footprint must neither throw nor replace an older one, so the
    // count stays the same.
    EXPECT_NO_THROW(footprints->SpawnFootprint({0, 0, 0}, {0, 1, 0}));
    EXPECT_EQ(particles->quadCount(), 15000);
    t.StepSeconds(1.0f);
    EXPECT_EQ(particles->quadCount(), 15000) << "footprints are never removed";
    EXPECT_FALSE(t.log().Contains("Error in"));
}

}  // namespace
}  // namespace ms::effects
