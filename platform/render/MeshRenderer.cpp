/*
 * Finds the mesh beside the renderer, gives its bounds in world space and draws it. WorldBounds
 * reads the finished mesh, which makes a deferred writer write it; the two AtMost variants ask the
 * writer for a box and leave the mesh unwritten. Draw hands local vertices and a matrix to the 3D
 * list when the context has one, and otherwise transforms the vertices itself for the flat batch.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"

namespace ms {

const Mesh* MeshRenderer::FindMesh() const {
    MeshFilter* filter = filter_.Get();
    if (!filter) {
        filter = entity().GetComponent<MeshFilter>();
        filter_ = filter;
    }
    // The first sharedMesh() call runs any deferred write, so the emptiness test below sees the
    // mesh as the writer left it.
    if (!filter || !filter->sharedMesh()) return nullptr;
    const Mesh* mesh = filter->sharedMesh().get();
    return mesh->vertices.empty() || mesh->triangles.empty() ? nullptr : mesh;
}

namespace {

/// The world box around the eight corners of a local box: one matrix product per corner instead of one
/// per vertex.
void LocalBoxToWorld(const Transform& transform, Vec3 lo, Vec3 hi, Vec3& min, Vec3& max) {
    Mat4 m = transform.LocalToWorld();
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 takes hi.x, lo.y and hi.z.
        Vec3 c = m.MultiplyPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        // The first corner seeds the box, so whatever the caller had in min and max does not
        // count.
        if (i == 0) min = max = c;
        min = {std::min(min.x, c.x), std::min(min.y, c.y), std::min(min.z, c.z)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y), std::max(max.z, c.z)};
    }
}

/// A world box around a local box from its centre and half extents (|M| e): a few products instead of eight
/// corners, a little wider than the corners' box so that their rounding cannot leave it.
void LocalBoxAround(const Transform& transform, Vec3 lo, Vec3 hi, Vec3& min, Vec3& max) {
    const Mat4 m = transform.LocalToWorld();
    const Vec3 c = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
    const Vec3 center = m.MultiplyPoint(c);
    float reach[3];
    // m.m is indexed by column, then row. A quarter turn about z with half extents (2, 1, 0)
    // reaches 1 in x and 2 in y.
    for (int i = 0; i < 3; ++i)
        reach[i] = std::fabs(m.m[0][i]) * e.x + std::fabs(m.m[1][i]) * e.y + std::fabs(m.m[2][i]) * e.z;
    const Vec3 r{reach[0], reach[1], reach[2]};
    // The slack grows with the coordinates, as float rounding does: a centre at 100 with a reach
    // of 1 gets about 0.001. The constant part keeps it above zero near the origin.
    const Vec3 slack =
        (Vec3{std::fabs(center.x), std::fabs(center.y), std::fabs(center.z)} + r) * 1e-5f + Vec3{1e-5f, 1e-5f, 1e-5f};
    min = center - r - slack;
    max = center + r + slack;
}

}  // namespace

bool MeshRenderer::WorldBounds(Vec3& min, Vec3& max) const {
    const Mesh* mesh = FindMesh();
    if (!mesh) return false;
    // FindMesh returns only meshes with vertices, so front() is valid here.
    Vec3 lo = mesh->vertices.front(), hi = lo;
    for (const Vec3& p : mesh->vertices) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Under rotation this can be wider than the box of the transformed vertices, but it still
    // holds them.
    LocalBoxToWorld(transform(), lo, hi, min, max);
    return true;
}

bool MeshRenderer::WorldBoundsAtMost(Vec3& min, Vec3& max) const { return DeferredWorldBounds(false, min, max); }

bool MeshRenderer::TighterWorldBoundsAtMost(Vec3& min, Vec3& max) const { return DeferredWorldBounds(true, min, max); }

bool MeshRenderer::DeferredWorldBounds(bool tighter, Vec3& min, Vec3& max) const {
    MeshFilter* filter = filter_.Get();
    if (!filter) {
        filter = entity().GetComponent<MeshFilter>();
        filter_ = filter;
    }
    Vec3 lo, hi;
    // Asks the filter for the box without calling sharedMesh(), which would force the write. With
    // no write pending this gives false.
    if (!filter || !(tighter ? filter->TighterDeferredBounds(lo, hi) : filter->DeferredBounds(lo, hi))) return false;
    // A little wider than the writer's box, so that rounding in the corners' products cannot make it
    // narrower than the mesh's own.
    const Vec3 margin{1e-3f, 1e-3f, 1e-3f};
    // The margin is added in local space, so it scales with the entity.
    LocalBoxAround(transform(), lo - margin, hi + margin, min, max);
    return true;
}

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Field("color", color);
    v.Field("textureScale", textureScale);
    v.Field("transparent", transparent);
    v.Field("doubleSided", doubleSided);
}

void MeshRenderer::Draw3D(DrawList3D& list, const Mesh& mesh) {
    const Material& m = ActiveMaterial();
    Color c = color * m.color();
    Look3D look;
    look.texture = m.mainTexture;
    look.tint = m.tint();
    // The test uses the product of both alphas: an opaque renderer with a material alpha of 0.5 is
    // blended too.
    look.transparent = transparent || c.a < 1.0f;
    look.doubleSided = doubleSided;
    // The repeats multiply: 2 on the material and 3 on the renderer give 6.
    Vec2 scale{m.mainTextureScale.x * textureScale.x, m.mainTextureScale.y * textureScale.y};
    list.AddMesh(transform().LocalToWorld(), mesh.vertices, mesh.normals, mesh.uvs, mesh.colors, c, mesh.triangles,
                 look, scale, m.mainTextureOffset);
}

void MeshRenderer::Draw(DrawContext& context) {
    const Mesh* mesh = FindMesh();
    if (!mesh) return;
    if (context.list3d) {
        Draw3D(*context.list3d, *mesh);
        return;
    }
    // Both buffers keep their capacity between draws on a thread; the next flat draw there, by
    // whichever renderer, overwrites them.
    thread_local std::vector<Vec3> world;
    world.clear();
    Mat4 m = transform().LocalToWorld();
    for (const Vec3& p : mesh->vertices) world.push_back(m.MultiplyPoint(p));
    thread_local std::vector<Vec2> uvs;
    uvs.assign(mesh->uvs.begin(), mesh->uvs.end());
    if (!(textureScale == Vec2{1.0f, 1.0f}))
        for (Vec2& uv : uvs) uv = {uv.x * textureScale.x, uv.y * textureScale.y};
    Emit(context, world, uvs, mesh->colors, color, mesh->triangles, ActiveMaterial().mainTexture, UvRegion{});
}

}  // namespace ms
