/*
 * Checks a single textured quad placed in the world: its corners, its texture cut in pixels, its
 * place, its turn and its drawing order. Create builds an entity with a mesh filter and renderer,
 * and the tests read these back. Corners are kept in local space around the centre, while position
 * and angle live in the transform.
 */
#include <gtest/gtest.h>

#include "platform/kit/WorldMesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

using kit::WorldMesh;

TEST(WorldMesh, AQuadCentredTurnedAndCutFromItsTextureInPixels) {
    TestEngine t;
    auto material = std::make_shared<Material>(std::make_shared<Texture>(Image(64, 256), "strip"));
    WorldMesh& m = WorldMesh::Create(t.engine(), {0, 50, 0}, -90, 6, 100, material, 10000, {1, 1, 0});
    m.SetUvPixels(16, 0, 16, 256);
    const Mesh& mesh = m.GetComponent<MeshFilter>()->mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0], (Vec3{-3, -50, 0}));
    EXPECT_EQ(mesh.vertices[2], (Vec3{3, 50, 0}));
    // The cut starts at pixel 16 of 64 and is 16 wide, so u runs from 16 / 64 = 0.25 to 32 / 64 =
    // 0.5. The bottom corner has v = 1 because v counts down the image.
    EXPECT_EQ(mesh.uvs[0], (Vec2{0.25f, 1.0f}));
    EXPECT_EQ(mesh.uvs[2], (Vec2{0.5f, 0.0f}));
    // Turned -90 degrees, its local y (the length) runs along world +x.
    Vec3 end = m.transform().TransformPoint({0, 50, 0});
    EXPECT_NEAR(end.x, 50, 1e-4f);
    EXPECT_NEAR(end.y, 50, 1e-4f);
    EXPECT_EQ(m.GetComponent<MeshRenderer>()->sharedMaterial(), material);
    EXPECT_EQ(m.GetComponent<MeshRenderer>()->sortingOrder, kit::SortingOrderAt({0, 50, 0}, 10000));
}

TEST(WorldMesh, MovesKeepsItsDrawingOrderAndIsDestroyed) {
    TestEngine t;
    WorldMesh& m = WorldMesh::Create(t.engine(), {0, 0, 0}, 0, 1, 1, nullptr);
    m.Move({2, -3, 0});
    EXPECT_EQ(m.transform().position(), (Vec3{2, -3, 0}));
    // Lower on the screen is drawn in front.
    EXPECT_GT(m.GetComponent<MeshRenderer>()->sortingOrder, kit::SortingOrderAt({0, 0, 0}, 0));
    m.DestroySelf();
    // The entity is looked up after a step, which gives the destruction time to take effect.
    t.Step();
    EXPECT_EQ(t.scene().Find("World Mesh"), nullptr);
}

TEST(WorldMesh, SortingOrderTable) {
    struct Row {
        Vec3 at;
        int offset;
        int order;
    };
    // The order is the offset minus y rounded down: 1.9 gives -1, and -2.5 rounds to -3, so 10000
    // + 3 = 10003. Huge values are held at a billion, and a y that is not a number counts as 0,
    // leaving the offset.
    const Row rows[] = {{{0, 0, 0}, 0, 0},
                        {{5, 1, 0}, 0, -1},
                        {{0, 1.9f, 0}, 0, -1},
                        {{0, -2.5f, 0}, 10000, 10003},
                        {{0, 1e12f, 0}, 0, -1000000000},
                        {{0, NAN, 0}, 7, 7}};
    for (const Row& r : rows) EXPECT_EQ(kit::SortingOrderAt(r.at, r.offset), r.order) << r.at.y;
}

}  // namespace
}  // namespace ms::test
