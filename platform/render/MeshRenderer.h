#pragma once
// Draws the mesh of the entity's MeshFilter with the material's main texture. Vertices are in the
// entity's local space. Orthographic cameras draw it flat, in the sorting order, as one batch (more only
// where a repeating texture cuts triangles). Perspective cameras on the OpenGL device draw it in 3D: lit
// by the scene's light where the mesh has normals, with depth when opaque, blended and sorted back to
// front when `transparent` (or its colour's alpha is below 1); back faces only when `doubleSided`.

#include "platform/render/Renderer.h"

namespace ms {

class MeshFilter;
struct Mesh;

class MeshRenderer : public Renderer {
public:
    /// Multiplies the material's colour.
    Color color = Color::White();
    /// Repeats the texture this many times more across the mesh's UVs (3D drawing repeats any UV).
    Vec2 textureScale{1.0f, 1.0f};
    bool transparent = false;
    bool doubleSided = false;

    bool WorldBounds(Vec3& min, Vec3& max) const override;
    bool WorldBoundsAtMost(Vec3& min, Vec3& max) const override;
    bool TighterWorldBoundsAtMost(Vec3& min, Vec3& max) const override;
    void Draw(DrawContext& context) override;
    bool Is3D() const override { return true; }
    void Fields(FieldVisitor& v) override;

private:
    bool DeferredWorldBounds(bool tighter, Vec3& min, Vec3& max) const;
    const Mesh* FindMesh() const;
    void Draw3D(DrawList3D& list, const Mesh& mesh);
    /// The entity's first MeshFilter, looked up again once it is gone (visibility asks every frame).
    mutable Ref<MeshFilter> filter_;
};

}  // namespace ms
