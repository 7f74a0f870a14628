// The shapes of the box, sphere, capsule and mesh colliders.

#include <algorithm>
#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics3d/CapsuleCollider3D.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/physics3d/SphereCollider3D.h"

namespace ms {
namespace {
// Drops the signs, so a mirrored entity gets a box, sphere or capsule of the same size as an
// unmirrored one.
Vec3 Abs(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
}  // namespace

void BoxCollider3D::Fields(FieldVisitor& v) {
    Collider3D::Fields(v);
    Vec3 s = size_;
    v.Field("size", s);
    // Setting the size only on a real change spares the world a needless new shape.
    if (v.IsReading() && !(s == size_)) SetSize(s);
}

Shape3D BoxCollider3D::WorldShape(Vec3 scale) const { return BoxShape3D{Scale(size_, Abs(scale))}; }

void SphereCollider3D::Fields(FieldVisitor& v) {
    Collider3D::Fields(v);
    float r = radius_;
    v.Field("radius", r);
    if (v.IsReading() && r != radius_) SetRadius(r);
}

Shape3D SphereCollider3D::WorldShape(Vec3 scale) const {
    Vec3 s = Abs(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, -3, 2) gives
    // 1.5.
    return SphereShape3D{radius_ * std::max({s.x, s.y, s.z})};
}

void CapsuleCollider3D::Fields(FieldVisitor& v) {
    Collider3D::Fields(v);
    float r = radius_, h = height_;
    v.Field("radius", r);
    v.Field("height", h);
    if (v.IsReading() && (r != radius_ || h != height_)) SetSize(r, h);
}

Shape3D CapsuleCollider3D::WorldShape(Vec3 scale) const {
    Vec3 s = Abs(scale);
    float radius = radius_ * std::max(s.x, s.z);
    // Radius 0.5 and height 2 under scale (3, 1, 1) give radius 1.5 and height 3 instead of 2, the
    // least that holds both caps.
    return CapsuleShape3D{radius, std::max(height_ * s.y, 2.0f * radius)};
}

void MeshCollider3D::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    MarkShapeChanged();
}

void MeshCollider3D::Fields(FieldVisitor& v) {
    Collider3D::Fields(v);
    std::vector<Vec3> vertices = vertices_;
    // The visitor sees the indices as signed ints, so they are converted here and back again
    // below.
    std::vector<int> triangles(triangles_.begin(), triangles_.end());
    v.Field("vertices", vertices);
    v.Field("triangles", triangles);
    if (!v.IsReading()) return;
    std::vector<uint32_t> indices;
    // Each negative index becomes the largest unsigned value, so -1 and -5 both end up as
    // 4294967295 and neither can pass for a small index.
    for (int i : triangles) indices.push_back(i < 0 ? UINT32_MAX : static_cast<uint32_t>(i));
    if (vertices != vertices_ || indices != triangles_) SetMesh(std::move(vertices), std::move(indices));
}

Shape3D MeshCollider3D::WorldShape(Vec3 scale) const {
    MeshShape3D mesh;
    mesh.indices = triangles_;
    // The scale keeps its sign here, unlike in the other shapes: a mesh can be lopsided, so a
    // negative axis has to mirror its vertices.
    for (const Vec3& p : vertices_) mesh.vertices.push_back(Scale(p, scale));
    return mesh;
}

}  // namespace ms
