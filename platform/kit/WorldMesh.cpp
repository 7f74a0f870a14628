/*
 * Builds a single quad from the size and texture rectangle, and derives the renderer's sorting
 * order from the entity's position. Rebuild refills the mesh and RefreshSorting sets the order;
 * each setter changes its value and then calls the one that depends on it. Writing a public field
 * directly shows nothing until the matching one runs, and moving the transform without SetPosition
 * leaves the old order in place.
 */
#include "platform/kit/WorldMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace ms::kit {

int SortingOrderAt(Vec3 position, int offset) {
    // The body-part kit's characters sort by the same rule, so meshes and characters interleave by height.
    float y = position.y;
    // Far-off or broken positions keep to the int range instead of wrapping round.
    if (!std::isfinite(y)) y = 0.0f;
    y = std::clamp(y, -1e9f, 1e9f);
    // Floor rather than a plain cast keeps the steps even across 0: with offset 0, a y of 2.5
    // gives -2, 0.5 gives 0 and -0.5 gives 1.
    return offset - static_cast<int>(std::floor(y));
}

WorldMesh& WorldMesh::Create(Engine& engine, Vec3 position, float angle, float width, float height,
                             std::shared_ptr<Material> material, int sortingOffset, Vec3 localScale) {
    Entity& e = engine.scene().CreateEntity("World Mesh");
    e.transform().SetPosition(position);
    e.transform().SetLocalEulerAngles({0, 0, angle});
    e.transform().SetLocalScale(localScale);
    // Added before the WorldMesh, so that its OnCreate finds both components and adds none.
    e.AddComponent<MeshFilter>();
    e.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    WorldMesh& mesh = e.AddComponent<WorldMesh>();
    mesh.width = width;
    mesh.height = height;
    mesh.sortingOffset = sortingOffset;
    // The fields were set after AddComponent, so the quad and the order are made here from their
    // final values.
    mesh.Rebuild();
    mesh.RefreshSorting();
    return mesh;
}

void WorldMesh::OnCreate() {
    if (!GetComponent<MeshFilter>()) entity().AddComponent<MeshFilter>();
    if (!GetComponent<MeshRenderer>()) entity().AddComponent<MeshRenderer>();
    Rebuild();
    RefreshSorting();
}

void WorldMesh::SetSize(float newWidth, float newHeight) {
    width = newWidth;
    height = newHeight;
    Rebuild();
}

void WorldMesh::SetUvPixels(float x, float y, float w, float h) {
    uvPixels = {x, y, w, h};
    Rebuild();
}

void WorldMesh::SetPosition(Vec3 position) {
    transform().SetPosition(position);
    RefreshSorting();
}

// The corners are local and the order depends on position alone, so turning needs neither a
// rebuild nor a new order.
void WorldMesh::SetAngle(float degrees) { transform().SetLocalEulerAngles({0, 0, degrees}); }

void WorldMesh::Move(Vec3 offset) { SetPosition(transform().position() + offset); }

void WorldMesh::DestroySelf() { entity().Destroy(); }

void WorldMesh::RefreshSorting() {
    if (auto* renderer = GetComponent<MeshRenderer>())
        renderer->sortingOrder = SortingOrderAt(transform().position(), sortingOffset);
}

void WorldMesh::Rebuild() {
    auto* filter = GetComponent<MeshFilter>();
    auto* renderer = GetComponent<MeshRenderer>();
    if (!filter || !renderer) return;
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    const auto& material = renderer->sharedMaterial();
    // Without a texture there is no size to divide by, so the full 0 to 1 range stays. On a 512 x
    // 256 texture the rectangle 128, 64, 64, 64 gives 0.25, 0.25 to 0.375, 0.5.
    if (material && material->mainTexture && uvPixels.width > 0.0f && uvPixels.height > 0.0f) {
        const float w = static_cast<float>(material->mainTexture->width());
        const float h = static_cast<float>(material->mainTexture->height());
        uvMin = {uvPixels.x / w, uvPixels.y / h};
        uvMax = {uvPixels.xMax() / w, uvPixels.yMax() / h};
    }
    const float hw = width * 0.5f, hh = height * 0.5f;
    const Vec3 corners[4] = {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
    Mesh& mesh = filter->mesh();
    mesh.Clear();
    mesh.AddQuad(corners, uvMin, uvMax, Color::White());
}

void WorldMesh::Fields(FieldVisitor& v) {
    v.Field("width", width);
    v.Field("height", height);
    v.Field("sortingOffset", sortingOffset);
    Vec2 position{uvPixels.x, uvPixels.y}, size{uvPixels.width, uvPixels.height};
    v.Field("uvPosition", position);
    v.Field("uvSize", size);
    // Copied back because a reading visitor fills the two local vectors, not the rectangle.
    uvPixels = {position.x, position.y, size.x, size.y};
}

}  // namespace ms::kit
