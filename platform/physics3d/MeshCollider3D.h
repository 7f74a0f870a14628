#pragma once
// A collider of triangles (level geometry: ramps, terrain) in the entity's own space; always static.

#include <cstdint>
#include <vector>

#include "platform/physics3d/Collider3D.h"

namespace ms {

class MeshCollider3D : public Collider3D {
public:
    /// Replaces the triangles (three indices each into `vertices`).
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    void Fields(FieldVisitor& v) override;

protected:
    Shape3D WorldShape(Vec3 scale) const override;
    ColliderKind3D Kind() const override { return ColliderKind3D::Static; }

private:
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> triangles_;
};

}  // namespace ms
