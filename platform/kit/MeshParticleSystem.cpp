#include "platform/kit/MeshParticleSystem.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace ms::kit {

void MeshParticleFrame::Fields(FieldVisitor& v) {
    v.Field("position", position);
    v.Field("size", size);
}

void MeshParticleSystem::Fields(FieldVisitor& v) {
    v.Field("frames", frames);
    if (!v.IsReading()) {
        int count = quadCount();
        v.Field("quadCount", count);
    }
}

void MeshParticleSystem::OnCreate() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = &entity().AddComponent<MeshFilter>();
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = &entity().AddComponent<MeshRenderer>();
    filter_ = filter;
    renderer_ = renderer;
    // A copy made by a clone shares nothing with the original: its quads start empty.
    filter->SetSharedMesh(std::make_shared<Mesh>());
}

Mesh& MeshParticleSystem::MeshData() { return filter_->mesh(); }

bool MeshParticleSystem::IsLive(int index) const {
    return index >= 0 && index < slotCount_ && placeOfSlot_[static_cast<size_t>(index)] >= 0;
}

void MeshParticleSystem::FrameUvs(int uvIndex, Vec2& uvMin, Vec2& uvMax) {
    if (frames.empty()) {
        uvMin = {0, 0};
        uvMax = {1, 1};
        return;
    }
    if (uvIndex < 0 || static_cast<size_t>(uvIndex) >= frames.size())
        throw std::out_of_range("mesh particle frame " + std::to_string(uvIndex) + " is outside the table of " +
                                std::to_string(frames.size()) + " frames on " + entity().Path());
    const MeshParticleFrame& f = frames[static_cast<size_t>(uvIndex)];
    float w = 1.0f, h = 1.0f;
    if (const auto& material = renderer_->sharedMaterial(); material && material->mainTexture) {
        w = static_cast<float>(material->mainTexture->width());
        h = static_cast<float>(material->mainTexture->height());
    }
    uvMin = {f.position.x / w, f.position.y / h};
    uvMax = {(f.position.x + f.size.x) / w, (f.position.y + f.size.y) / h};
}

void MeshParticleSystem::WriteQuad(int slot, Vec3 position, float rotation, Vec3 size, bool skewed, int uvIndex) {
    Vec2 uvMin, uvMax;
    FrameUvs(uvIndex, uvMin, uvMax);
    const float radians = rotation * kDegToRad;
    const float c = std::cos(radians), s = std::sin(radians);
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    const float lean = skewed ? hw * 0.5f : 0.0f;
    // Corners counter-clockwise from the lower left, before turning.
    const Vec2 local[4] = {{-hw - lean, -hh}, {hw - lean, -hh}, {hw + lean, hh}, {-hw + lean, hh}};
    Mesh& mesh = MeshData();
    const size_t base = static_cast<size_t>(slot) * 4;
    for (size_t i = 0; i < 4; ++i)
        mesh.vertices[base + i] = {position.x + local[i].x * c - local[i].y * s,
                                   position.y + local[i].x * s + local[i].y * c, position.z};
    mesh.uvs[base + 0] = {uvMin.x, uvMax.y};
    mesh.uvs[base + 1] = {uvMax.x, uvMax.y};
    mesh.uvs[base + 2] = {uvMax.x, uvMin.y};
    mesh.uvs[base + 3] = {uvMin.x, uvMin.y};
}

int MeshParticleSystem::AddQuad(Vec3 position, float rotation, Vec3 size, bool skewed, int uvIndex) {
    if (isFull()) return kNoQuad;
    Vec2 unusedMin, unusedMax;
    FrameUvs(uvIndex, unusedMin, unusedMax);  // a bad frame fails before anything changes
    Mesh& mesh = MeshData();
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slotCount_++;
        placeOfSlot_.push_back(-1);
        mesh.vertices.resize(static_cast<size_t>(slotCount_) * 4);
        mesh.uvs.resize(mesh.vertices.size());
        mesh.colors.resize(mesh.vertices.size(), Color::White());
    }
    const size_t base = static_cast<size_t>(slot) * 4;
    for (size_t i = 0; i < 4; ++i) mesh.colors[base + i] = Color::White();
    WriteQuad(slot, position, rotation, size, skewed, uvIndex);
    placeOfSlot_[static_cast<size_t>(slot)] = static_cast<int>(live_.size());
    live_.push_back(slot);
    const auto v = static_cast<uint32_t>(base);
    mesh.triangles.insert(mesh.triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    return slot;
}

void MeshParticleSystem::UpdateQuad(int index, Vec3 position, float rotation, Vec3 size, bool skewed, int uvIndex) {
    if (!IsLive(index)) return;
    WriteQuad(index, position, rotation, size, skewed, uvIndex);
}

void MeshParticleSystem::SetQuadColor(int index, Color color) {
    if (!IsLive(index)) return;
    Mesh& mesh = MeshData();
    const size_t base = static_cast<size_t>(index) * 4;
    for (size_t i = 0; i < 4; ++i) mesh.colors[base + i] = color;
}

void MeshParticleSystem::DestroyQuad(int index) {
    if (!IsLive(index)) return;
    Mesh& mesh = MeshData();
    // The last quad in drawing order takes the destroyed one's six indices, so the list stays packed
    // and only live quads are drawn.
    const size_t place = static_cast<size_t>(placeOfSlot_[static_cast<size_t>(index)]);
    const int moved = live_.back();
    live_[place] = moved;
    placeOfSlot_[static_cast<size_t>(moved)] = static_cast<int>(place);
    std::copy(mesh.triangles.end() - 6, mesh.triangles.end(), mesh.triangles.begin() + static_cast<long>(place * 6));
    live_.pop_back();
    mesh.triangles.resize(live_.size() * 6);
    placeOfSlot_[static_cast<size_t>(index)] = -1;
    freeSlots_.push_back(index);
    // Folded onto its centre, so the free slot adds nothing to the mesh's bounds beyond where it was.
    const size_t base = static_cast<size_t>(index) * 4;
    Vec3 centre = (mesh.vertices[base] + mesh.vertices[base + 2]) * 0.5f;
    for (size_t i = 0; i < 4; ++i) mesh.vertices[base + i] = centre;
}

void MeshParticleSystem::DestroyAll() {
    Mesh& mesh = MeshData();
    mesh.Clear();
    placeOfSlot_.clear();
    live_.clear();
    freeSlots_.clear();
    slotCount_ = 0;
}

}  // namespace ms::kit
