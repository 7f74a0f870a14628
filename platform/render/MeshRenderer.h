#pragma once
// Draws the mesh of the entity's MeshFilter with the material's main texture, in one drawing call (more
// only where a repeating texture cuts triangles). Vertices are in the entity's local space.

#include "platform/render/Renderer.h"

namespace ms {

class MeshFilter;
struct Mesh;

class MeshRenderer : public Renderer {
public:
    bool WorldBounds(Vec3& min, Vec3& max) const override;
    void Draw(DrawContext& context) override;

private:
    const Mesh* FindMesh() const;
    /// The entity's first MeshFilter, looked up again once it is gone (visibility asks every frame).
    mutable Ref<MeshFilter> filter_;
};

}  // namespace ms
