#pragma once
// A triangle mesh: code rewrites some every frame (skeletons, particles, tracers), others are built once
// (the primitives, level geometry). Vertices are in the owning entity's local space; UVs address the
// renderer's main texture. Normals light the mesh under a perspective camera; without them it is unlit.
// Front faces wind counter-clockwise as seen from outside.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ms {

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;            ///< one per vertex, or empty
    std::vector<Vec3> normals;        ///< one per vertex (unit, outwards), or empty (unlit)
    std::vector<Color> colors;        ///< one per vertex, or empty (white)
    std::vector<uint32_t> triangles;  ///< three vertex indices per triangle

    void Clear() {
        vertices.clear();
        uvs.clear();
        normals.clear();
        colors.clear();
        triangles.clear();
    }
    /// Appends a quad of four corners (counter-clockwise from the lower left). `uvMin` is the region's top-left
    /// corner in texture space (v grows downwards, as in the image), `uvMax` its bottom-right corner.
    void AddQuad(const Vec3 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color) {
        auto base = static_cast<uint32_t>(vertices.size());
        for (const Vec3& c : corners) vertices.push_back(c);
        uvs.insert(uvs.end(), {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}});
        colors.insert(colors.end(), 4, color);
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

}  // namespace ms
