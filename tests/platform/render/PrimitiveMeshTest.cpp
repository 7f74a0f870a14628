/*
 * Checks the built-in primitive meshes by their raw arrays, without a scene or a device. For each
 * shape it tests the array sizes first, because the later loops index normals and vertices through
 * the triangle list. Extents, winding and normal length follow. A second test turns names into
 * types and back, and expects an unknown name to be refused.
 */
#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

// Space is left-handed (x right, y up, z forward), so a triangle wound counter-clockwise as seen from
// outside has Cross(b - a, c - a) pointing into the solid, against its outward normal.
TEST(PrimitiveMesh, EveryTriangleFacesOutwardsAndFitsTheUnitCube) {
    for (PrimitiveType type :
         {PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Cylinder, PrimitiveType::Sphere}) {
        SCOPED_TRACE(std::string(PrimitiveName(type)));
        Mesh m = MakePrimitiveMesh(type);
        ASSERT_EQ(m.normals.size(), m.vertices.size());
        ASSERT_EQ(m.uvs.size(), m.vertices.size());
        ASSERT_EQ(m.triangles.size() % 3, 0u);
        ASSERT_FALSE(m.triangles.empty());
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const Vec3& p : m.vertices) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f);
        EXPECT_NEAR(hi.z - lo.z, 1.0f, 1e-4f);
        // The plane is flat, so its y span is 0 while x and z still span 1.
        EXPECT_NEAR(hi.y - lo.y, type == PrimitiveType::Plane ? 0.0f : 1.0f, 1e-4f);
        int wrong = 0, degenerate = 0;
        for (size_t t = 0; t < m.triangles.size(); t += 3) {
            uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
            Vec3 cross = Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
            if (cross.Length() < 1e-7f) {
                ++degenerate;  // the sphere's poles
                continue;
            }
            // The sum of the corner normals stands for the outward direction. Only the sign of the
            // dot product counts, so it needs no normalising, and a triangle edge-on to its
            // normals (exactly 0) counts as wrong.
            Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
            if (Dot(cross, n) >= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        for (const Vec3& n : m.normals) EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);
    }
}

TEST(PrimitiveMesh, NamesRoundTrip) {
    for (const char* name : {"Box", "Plane", "Cylinder", "Sphere"}) {
        PrimitiveType t;
        ASSERT_TRUE(PrimitiveFromName(name, t)) << name;
        EXPECT_EQ(PrimitiveName(t), name);
    }
    PrimitiveType t;
    EXPECT_FALSE(PrimitiveFromName("Cube", t));
}

}  // namespace
}  // namespace ms
