/*
 * Tests a particle system that keeps its quads in one shared mesh. A quad is known by its slot
 * index, which owns four vertices from index * 4 on and, while live, six triangle indices. The
 * tests add, update and destroy quads through the system and read the result back from the
 * entity's MeshFilter, or in one case from the pixels of a drawn frame. Destroyed slots are handed
 * out again, and adds beyond the cap are dropped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/kit/MeshParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

using kit::MeshParticleSystem;

// Members are built in the order they are declared, so the engine must stay above the system that
// is created in its scene.
struct MeshParticles : ::testing::Test {
    TestEngine t;
    MeshParticleSystem& system = t.scene().CreateEntity("Particles").AddComponent<MeshParticleSystem>();
    const Mesh& mesh() { return system.GetComponent<MeshFilter>()->mesh(); }
    int Add(Vec3 at = {}, int frame = 0) { return system.AddQuad(at, 0, {1, 1, 0}, false, frame); }
};

TEST_F(MeshParticles, TheQuadAfterTheCapIsDroppedSilently) {
    // On a fresh system the slots are handed out in order from 0. ASSERT stops at the first wrong
    // index instead of printing thousands of failures.
    for (int i = 0; i < MeshParticleSystem::kMaxQuads; ++i) ASSERT_EQ(Add({static_cast<float>(i % 100), 0, 0}), i);
    EXPECT_TRUE(system.IsFull());
    EXPECT_EQ(Add(), MeshParticleSystem::kNoQuad);
    EXPECT_EQ(system.quadCount(), MeshParticleSystem::kMaxQuads);
    EXPECT_EQ(mesh().triangles.size(), static_cast<size_t>(MeshParticleSystem::kMaxQuads) * 6);
    // A dropped add hands back an index that every other call ignores.
    system.UpdateQuad(MeshParticleSystem::kNoQuad, {5, 5, 0}, 0, {1, 1, 0}, false, 0);
    system.DestroyQuad(MeshParticleSystem::kNoQuad);
    EXPECT_EQ(system.quadCount(), MeshParticleSystem::kMaxQuads);
    // Freeing one makes room for exactly one.
    system.DestroyQuad(123);
    EXPECT_EQ(Add(), 123);
    EXPECT_EQ(Add(), MeshParticleSystem::kNoQuad);
}

TEST_F(MeshParticles, ADestroyedQuadIsNotDrawnAndItsSlotIsReused) {
    const int a = Add({0, 0, 0}), b = Add({10, 0, 0}), c = Add({20, 0, 0});
    system.DestroyQuad(b);
    EXPECT_FALSE(system.IsLive(b));
    EXPECT_EQ(system.quadCount(), 2);
    // The triangles name only the live quads' corners.
    ASSERT_EQ(mesh().triangles.size(), 12u);
    // Dividing a vertex index by 4 gives its slot: slot 1 owns vertices 4 to 7, so a leftover
    // index of the destroyed quad would show up as 1.
    for (uint32_t index : mesh().triangles)
        EXPECT_TRUE(index / 4 == static_cast<uint32_t>(a) || index / 4 == static_cast<uint32_t>(c));
    // Destroying it again, or updating it, changes nothing.
    system.DestroyQuad(b);
    system.UpdateQuad(b, {50, 50, 0}, 0, {1, 1, 0}, false, 0);
    EXPECT_EQ(system.quadCount(), 2);
    EXPECT_EQ(Add({30, 0, 0}), b);
    EXPECT_EQ(mesh().triangles.size(), 18u);
    // The reused slot must hold the new quad's corners: centred on x = 30 and 1 wide, its left
    // edge is at 29.5.
    EXPECT_NEAR(mesh().vertices[static_cast<size_t>(b) * 4].x, 29.5f, 1e-5f);
}

TEST_F(MeshParticles, WhatIsDrawnIsOnlyTheLiveQuads) {
    Entity& cam = t.scene().CreateEntity("Camera");
    cam.transform().SetPosition({0, 0, -10});
    // Size 20 shows 40 units over 720 pixels, or 18 pixels a unit. The quads reach from 7 to 13
    // units off centre, 126 to 234 pixels, so the samples 160 pixels off centre fall inside them.
    cam.AddComponent<Camera>().orthographicSize = 20;
    ASSERT_TRUE(t.engine().Get<RenderSystem>().EnableDrawing());
    const int left = system.AddQuad({-10, 0, 0}, 0, {6, 6, 0}, false, 0);
    system.AddQuad({10, 0, 0}, 0, {6, 6, 0}, false, 0);
    system.DestroyQuad(left);
    t.Step();
    Image frame = t.engine().Get<RenderSystem>().LastFrame();
    ASSERT_FALSE(frame.empty());
    // A pixel near the corner, far from both quads, gives the colour to compare with, so the test
    // needs no fixed background colour.
    const Rgba8 background = frame.GetPixel(5, 5);
    EXPECT_EQ(frame.GetPixel(640 - 160, 360), background);  // where the destroyed quad was
    EXPECT_NE(frame.GetPixel(640 + 160, 360), background);
}

TEST_F(MeshParticles, QuadsAreTurnedSizedAndFramedFromTheTable) {
    system.frames = {{{0, 0}, {16, 16}}, {{16, 0}, {16, 16}}};
    const int q = system.AddQuad({5, 5, 1}, 90, {4, 2, 0}, false, 1);
    // A reference to the live mesh, so later UpdateQuad calls show through it. That is why frame0
    // below has to be a copy.
    const Mesh& m = mesh();
    const size_t base = static_cast<size_t>(q) * 4;
    // Lower-left corner (-2, -1) turned a quarter counter-clockwise is (1, -2).
    EXPECT_NEAR(m.vertices[base].x, 6, 1e-5f);
    EXPECT_NEAR(m.vertices[base].y, 3, 1e-5f);
    EXPECT_EQ(m.vertices[base].z, 1);
    // Without a texture, frames are read in a 1 x 1 texture's pixels: what matters is they differ.
    system.UpdateQuad(q, {5, 5, 1}, 90, {4, 2, 0}, false, 0);
    const Vec2 frame0 = m.uvs[base + 1];
    system.UpdateQuad(q, {5, 5, 1}, 90, {4, 2, 0}, false, 1);
    EXPECT_NE(m.uvs[base + 1], frame0);
    // The table has two frames, so 2 is one past its end. The failed add must not use up a slot:
    // the count stays 1.
    EXPECT_THROW(system.AddQuad({}, 0, {1, 1, 0}, false, 2), std::out_of_range);
    EXPECT_THROW(system.UpdateQuad(q, {}, 0, {1, 1, 0}, false, -1), std::out_of_range);
    EXPECT_EQ(system.quadCount(), 1);
}

TEST_F(MeshParticles, ASkewedQuadLeansItsTopEdge) {
    const int q = system.AddQuad({0, 0, 0}, 0, {4, 2, 0}, true, 0);
    const Mesh& m = mesh();
    const size_t base = static_cast<size_t>(q) * 4;
    // Corners run bottom-left, bottom-right, top-right, top-left, so base + 3 is the top-left and
    // base + 1 the bottom-right.
    EXPECT_NEAR(m.vertices[base + 3].x - m.vertices[base].x, 2.0f, 1e-5f);  // top-left is 2 right of bottom-left
    EXPECT_NEAR(m.vertices[base + 1].x - m.vertices[base].x, 4.0f, 1e-5f);  // the width stays 4
}

TEST_F(MeshParticles, DestroyAllEmptiesTheMesh) {
    for (int i = 0; i < 10; ++i) Add();
    system.DestroyAll();
    EXPECT_EQ(system.quadCount(), 0);
    EXPECT_TRUE(mesh().triangles.empty());
    // Numbering starts again from 0 after DestroyAll, whatever slots were in use before.
    EXPECT_EQ(Add(), 0);
}

}  // namespace
}  // namespace ms::test
