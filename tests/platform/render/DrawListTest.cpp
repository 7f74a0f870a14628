/*
 * Checks how a draw list turns triangles into batches. Texture coordinates beyond 1 mean that the
 * texture repeats, and the list cuts such triangles at the repeats so that each piece samples
 * inside the texture or inside a sprite's region of it. The tests add one quad with a chosen
 * repeat count, then inspect the resulting vertices and the area they cover.
 */
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

// A quad of 300 x 100 pixels with the given UV range across it.
void AddQuad(DrawList& list, Vec2 uvMax, UvRegion region = {}) {
    DrawVertex v[4] = {{{0, 100}, {}, {0, uvMax.y}},
                       {{300, 100}, {}, {uvMax.x, uvMax.y}},
                       {{300, 0}, {}, {uvMax.x, 0}},
                       {{0, 0}, {}, {0, 0}}};
    uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(nullptr, v, idx, region);
}

// Sums the triangle areas over all batches. Overlaps count twice and gaps are missing, so a total
// equal to the quad's area shows that cutting neither lost nor doubled a piece.
float CoveredArea(const DrawList& list) {
    float area = 0;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (const DrawBatch& b : list.batches())
        for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 3) {
            // Indices count from the batch's first vertex, so that offset must be added before
            // looking up a position.
            Vec2 p0 = v[b.firstVertex + idx[i]].position, p1 = v[b.firstVertex + idx[i + 1]].position,
                 p2 = v[b.firstVertex + idx[i + 2]].position;
            // Half the absolute cross product of two edges, which ignores the winding. Half of the
            // uncut quad gives 300 * 100 / 2 = 15000.
            area += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        }
    return area;
}

TEST(DrawList, RepeatedUvsAreCutIntoPiecesThatStayInsideTheTexture) {
    struct Case {
        Vec2 uvMax;
        size_t minTriangles;
    };
    // The minimum is two triangles per texture copy touched: 2.5 x 2 repeats touch 3 columns and 2
    // rows, so 6 cells and 12 triangles. Cuts across the diagonal may add more.
    for (Case c : {Case{{1, 1}, 2}, Case{{3, 1}, 6}, Case{{2.5f, 2}, 12}}) {
        DrawList list;
        AddQuad(list, c.uvMax);
        EXPECT_GE(list.triangleCount(), c.minTriangles) << c.uvMax.x;
        for (const DrawVertex& v : list.vertices()) {
            ASSERT_GE(v.uv.x, 0.0f);
            ASSERT_LE(v.uv.x, 1.0f);
            ASSERT_GE(v.uv.y, 0.0f);
            ASSERT_LE(v.uv.y, 1.0f);
        }
        EXPECT_NEAR(CoveredArea(list), 300.0f * 100.0f, 1.0f) << "the pieces cover the quad exactly once";
    }
}

TEST(DrawList, EachRepeatStartsAgainAtTheTextureEdge) {
    DrawList list;
    AddQuad(list, {3, 1});
    // Every vertex at x = 100 or 200 (a seam) must exist with u = 1 (end of one copy) and u = 0 (start of next).
    for (float seam : {100.0f, 200.0f}) {
        bool ends = false, starts = false;
        for (const DrawVertex& v : list.vertices()) {
            if (std::abs(v.position.x - seam) > 0.01f) continue;
            // One vertex cannot hold both values, so the seam needs separate vertices for the
            // copies on its two sides.
            ends = ends || std::abs(v.uv.x - 1.0f) < 1e-4f;
            starts = starts || std::abs(v.uv.x) < 1e-4f;
        }
        EXPECT_TRUE(ends && starts) << seam;
    }
}

TEST(DrawList, UvsAreMappedIntoTheSpritesRegion) {
    DrawList list;
    // Each repeat runs over the region and not the whole texture: u = 0.5 within a copy becomes
    // 0.5 + 0.5 * 0.25 = 0.625.
    AddQuad(list, {2, 1}, UvRegion{{0.5f, 0.25f}, {0.75f, 0.5f}});
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_GE(v.uv.x, 0.5f - 1e-5f);
        EXPECT_LE(v.uv.x, 0.75f + 1e-5f);
        EXPECT_GE(v.uv.y, 0.25f - 1e-5f);
        EXPECT_LE(v.uv.y, 0.5f + 1e-5f);
    }
}

TEST(DrawList, SameTextureJoinsOneBatchAndBadIndicesAreDropped) {
    auto tex = std::make_shared<Texture>(Image(2, 2), "t");
    DrawList list;
    DrawVertex v[3] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
    uint32_t good[3] = {0, 1, 2};
    uint32_t bad[6] = {0, 1, 7, 0, 1, 2};
    list.AddTriangles(tex, v, good);
    // Index 7 lies beyond the three vertices, so the first triangle is dropped and the second is
    // kept, which makes two with the good one above.
    list.AddTriangles(tex, v, bad);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.triangleCount(), 2u);
    list.AddTriangles(nullptr, v, good);
    EXPECT_EQ(list.batches().size(), 2u);
}

}  // namespace
}  // namespace ms
