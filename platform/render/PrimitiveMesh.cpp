#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ms {
namespace {

// A quad from its centre, its outward normal and two edge half-vectors (u to the right, v up when the
// face is seen from outside); UVs put the texture upright on it.
void AddFace(Mesh& m, Vec3 center, Vec3 normal, Vec3 u, Vec3 v) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    const Vec3 corners[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.uvs.push_back(uvs[i]);
        m.normals.push_back(normal);
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

bool PrimitiveFromName(std::string_view name, PrimitiveType& type) {
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Cylinder, PrimitiveType::Sphere})
        if (PrimitiveName(t) == name) {
            type = t;
            return true;
        }
    return false;
}

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return "Box";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Sphere: return "Sphere";
    }
    return "Box";
}

// Winding: seen from outside along -normal, with u to the right and v up, the corners go
// counter-clockwise; the camera space is left-handed (x right, y up, z forward), so for the face
// towards -z (facing a camera at the front) u is +x and v is +y.
Mesh MakeBoxMesh() {
    Mesh m;
    const float h = 0.5f;
    AddFace(m, {0, 0, -h}, {0, 0, -1}, {h, 0, 0}, {0, h, 0});   // front (towards -z)
    AddFace(m, {0, 0, h}, {0, 0, 1}, {-h, 0, 0}, {0, h, 0});    // back
    AddFace(m, {h, 0, 0}, {1, 0, 0}, {0, 0, h}, {0, h, 0});     // right
    AddFace(m, {-h, 0, 0}, {-1, 0, 0}, {0, 0, -h}, {0, h, 0});  // left
    AddFace(m, {0, h, 0}, {0, 1, 0}, {h, 0, 0}, {0, 0, h});     // top
    AddFace(m, {0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, -h});  // bottom
    return m;
}

Mesh MakePlaneMesh() {
    Mesh m;
    AddFace(m, {0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
    return m;
}

Mesh MakeCylinderMesh(int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    const float r = 0.5f, h = 0.5f;
    // The side: a ring of quads, the seam's vertices twice so that U runs 0..1 around.
    for (int i = 0; i <= segments; ++i) {
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 n{std::sin(a), 0, -std::cos(a)};
        float u = static_cast<float>(i) / static_cast<float>(segments);
        m.vertices.push_back({n.x * r, -h, n.z * r});
        m.vertices.push_back({n.x * r, h, n.z * r});
        m.normals.insert(m.normals.end(), {n, n});
        m.uvs.insert(m.uvs.end(), {{u, 1}, {u, 0}});
    }
    for (int i = 0; i < segments; ++i) {
        auto b = static_cast<uint32_t>(2 * i);
        m.triangles.insert(m.triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    // The caps: fans around a centre vertex.
    for (float side : {1.0f, -1.0f}) {
        auto centre = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({0, side * h, 0});
        m.normals.push_back({0, side, 0});
        m.uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
            m.vertices.push_back({std::sin(a) * r, side * h, -std::cos(a) * r});
            m.normals.push_back({0, side, 0});
            m.uvs.push_back({0.5f + std::sin(a) * 0.5f, 0.5f - std::cos(a) * 0.5f});
        }
        for (int i = 0; i < segments; ++i) {
            auto a = centre + 1 + static_cast<uint32_t>(i);
            if (side > 0)
                m.triangles.insert(m.triangles.end(), {centre, a, a + 1});
            else
                m.triangles.insert(m.triangles.end(), {centre, a + 1, a});
        }
    }
    return m;
}

Mesh MakeSphereMesh(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    for (int j = 0; j <= rings; ++j) {
        float polar = std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(rings);  // 0 at the top
        for (int i = 0; i <= segments; ++i) {
            float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 n{std::sin(polar) * std::sin(a), std::cos(polar), -std::sin(polar) * std::cos(a)};
            m.vertices.push_back(n * 0.5f);
            m.normals.push_back(n);
            m.uvs.push_back({static_cast<float>(i) / static_cast<float>(segments),
                             static_cast<float>(j) / static_cast<float>(rings)});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            uint32_t a = static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
            uint32_t b = a + row;
            m.triangles.insert(m.triangles.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    return m;
}

Mesh MakePrimitiveMesh(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return MakeBoxMesh();
        case PrimitiveType::Plane: return MakePlaneMesh();
        case PrimitiveType::Cylinder: return MakeCylinderMesh();
        case PrimitiveType::Sphere: return MakeSphereMesh();
    }
    return MakeBoxMesh();
}

}  // namespace ms
