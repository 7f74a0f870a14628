#pragma once
// Holds the mesh that the mesh renderer on the same entity draws. Code rewrites the mesh whenever it
// likes (every frame for skeletons and particles); several filters may share one mesh.

#include <memory>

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

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace ms
