#pragma once
// Holds the mesh that the mesh renderer on the same entity draws. Code rewrites the mesh whenever it
// likes (every frame for skeletons and particles); several filters may share one mesh. Scene data may
// name a stock solid as "primitive" ("Box", "Plane", "Cylinder", "Sphere"; see PrimitiveMesh.h).

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace ms {

/// Writes a filter's mesh when the mesh is next read (see MeshFilter::DeferWrite).
class MeshWriter {
public:
    /// Writes the mesh as it stands now.
    virtual void WriteDeferredMesh(Mesh& mesh) = 0;
    /// A box in the entity's local space that holds every vertex WriteDeferredMesh would write; false when
    /// there is none to give cheaply.
    virtual bool DeferredMeshBounds(Vec3& min, Vec3& max) const = 0;
    /// A tighter box than DeferredMeshBounds', for more work short of writing the mesh; false for none.
    virtual bool TighterDeferredMeshBounds(Vec3& /*min*/, Vec3& /*max*/) const { return false; }

protected:
    ~MeshWriter() = default;
};

class MeshFilter : public Component {
public:
    /// The mesh, created empty on first use.
    Mesh& mesh() {
        WritePending();
        if (!mesh_) mesh_ = std::make_shared<Mesh>();
        return *mesh_;
    }
    const std::shared_ptr<Mesh>& sharedMesh() const {
        WritePending();
        return mesh_;
    }
    /// The writer writes the mesh the next time anyone reads it (a skeleton that no camera sees then never
    /// builds its mesh); a later call replaces it. The writer must cancel it before it goes away.
    void DeferWrite(MeshWriter& writer) { pending_ = &writer; }
    void CancelDeferredWrite(const MeshWriter& writer) {
        if (pending_ == &writer) pending_ = nullptr;
    }
    /// While a write is deferred: the writer's box around the mesh it would write.
    bool DeferredBounds(Vec3& min, Vec3& max) const { return pending_ && pending_->DeferredMeshBounds(min, max); }
    bool TighterDeferredBounds(Vec3& min, Vec3& max) const {
        return pending_ && pending_->TighterDeferredMeshBounds(min, max);
    }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    /// The stock solid it holds ("" when code gave the mesh).
    const std::string& primitive() const { return primitive_; }
    /// Replaces the mesh with a fresh copy of a stock solid; false (nothing changes) for an unknown name.
    bool SetPrimitive(const std::string& name);

    void Fields(FieldVisitor& v) override;

private:
    void WritePending() const {
        if (!pending_) return;
        MeshWriter* writer = std::exchange(pending_, nullptr);
        if (!mesh_) mesh_ = std::make_shared<Mesh>();
        writer->WriteDeferredMesh(*mesh_);
    }

    mutable std::shared_ptr<Mesh> mesh_;
    mutable MeshWriter* pending_ = nullptr;
    std::string primitive_;
};

}  // namespace ms
