#pragma once
// Holds the mesh that the mesh renderer on the same entity draws. Code rewrites the mesh whenever it
// likes (every frame for skeletons and particles); several filters may share one mesh. Scene data may
// name a stock solid as "primitive" ("Box", "Plane", "Cylinder", "Sphere"; see PrimitiveMesh.h).

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace ms {

class MeshFilter : public Component {
public:
    /// The mesh, created empty on first use.
    Mesh& mesh() {
        if (!mesh_) mesh_ = std::make_shared<Mesh>();
        return *mesh_;
    }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    /// The stock solid it holds ("" when code gave the mesh).
    const std::string& primitive() const { return primitive_; }
    /// Replaces the mesh with a fresh copy of a stock solid; false (nothing changes) for an unknown name.
    bool SetPrimitive(const std::string& name);

    void Fields(FieldVisitor& v) override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::string primitive_;
};

}  // namespace ms
