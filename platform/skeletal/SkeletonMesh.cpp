#include "platform/skeletal/SkeletonMesh.h"

namespace ms {

void BuildSkeletonMesh(const Skeleton& skeleton, Mesh& mesh) {
    std::span<const Slot> slots = skeleton.slots();
    std::span<const Bone> bones = skeleton.bones();
    size_t quads = 0;
    for (const Slot& slot : slots) quads += slot.attachment != nullptr;

    mesh.vertices.resize(quads * 4);
    mesh.uvs.resize(quads * 4);
    mesh.colors.resize(quads * 4);
    // Quads always index their own four vertices in order, so the index list depends on the count alone.
    if (mesh.triangles.size() != quads * 6) {
        mesh.triangles.resize(quads * 6);
        for (size_t q = 0; q < quads; ++q) {
            auto base = static_cast<uint32_t>(q * 4);
            uint32_t* t = &mesh.triangles[q * 6];
            t[0] = base;
            t[1] = base + 1;
            t[2] = base + 2;
            t[3] = base;
            t[4] = base + 2;
            t[5] = base + 3;
        }
    }

    size_t v = 0;
    for (const Slot& slot : slots) {
        const RegionAttachment* region = slot.attachment;
        if (!region) continue;
        const Bone& bone = bones[static_cast<size_t>(slot.bone)];
        Color color = skeleton.color * slot.color;
        for (int i = 0; i < 4; ++i) {
            Vec2 p = bone.LocalToWorld(region->corners[i]);
            mesh.vertices[v + i] = {p.x, p.y, 0.0f};
            mesh.colors[v + i] = color;
        }
        // Lower left, lower right, upper right, upper left, as Mesh::AddQuad lays them out.
        mesh.uvs[v] = {region->uvMin.x, region->uvMax.y};
        mesh.uvs[v + 1] = {region->uvMax.x, region->uvMax.y};
        mesh.uvs[v + 2] = {region->uvMax.x, region->uvMin.y};
        mesh.uvs[v + 3] = {region->uvMin.x, region->uvMin.y};
        v += 4;
    }
}

}  // namespace ms
