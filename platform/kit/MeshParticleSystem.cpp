#include "platform/kit/MeshParticleSystem.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace ms::kit {

namespace {

/// Sine and cosine of an angle in degrees, to within 3e-7: folded to within 45 degrees of the nearest
/// quarter turn, then short series. A third of the cost of the library's sincos, which was a third of a
/// frame's updates of a full system.
void SinCosDegrees(float degrees, float& s, float& c) {
    if (!std::isfinite(degrees)) {
        s = c = degrees - degrees;  // NaN, as the library would give
        return;
    }
    if (std::abs(degrees) > 1e7f) degrees = std::fmod(degrees, 360.0f);
    const float quarters = degrees / 90.0f;
    const int q = static_cast<int>(quarters + (quarters >= 0.0f ? 0.5f : -0.5f));
    const float r = (degrees - static_cast<float>(q) * 90.0f) * kDegToRad;
    const float r2 = r * r;
    const float sr = r * (1.0f + r2 * (-1.0f / 6.0f + r2 * (1.0f / 120.0f + r2 * (-1.0f / 5040.0f))));
    const float cr = 1.0f + r2 * (-0.5f + r2 * (1.0f / 24.0f + r2 * (-1.0f / 720.0f + r2 * (1.0f / 40320.0f))));
    switch (q & 3) {  // two's complement: -1 & 3 is 3, a quarter turn clockwise
        case 0:
            s = sr;
            c = cr;
            break;
        case 1:
            s = cr;
            c = -sr;
            break;
        case 2:
            s = -sr;
            c = -cr;
            break;
        default:
            s = -cr;
            c = sr;
            break;
    }
}

}  // namespace

MeshParticleSystem& MeshParticleSystem::FindOrAdd(Component& owner, const char* material, int sortingOrder) {
    MeshParticleSystem* particles = owner.GetComponent<MeshParticleSystem>();
    if (!particles) particles = &owner.entity().AddComponent<MeshParticleSystem>();
    if (MeshRenderer* renderer = owner.GetComponent<MeshRenderer>(); renderer && !renderer->sharedMaterial()) {
        renderer->SetSharedMaterial(owner.engine().assets().Get<Material>(material));
        renderer->sortingOrder = sortingOrder;
    }
    return *particles;
}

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
    time_ = &engine().time();
    // A copy made by a clone shares nothing with the original: its quads start empty.
    mesh_ = std::make_shared<Mesh>();
    filter->SetSharedMesh(mesh_);
}

void MeshParticleSystem::ForgetQuads() {
    mesh_->Clear();
    placeOfSlot_.clear();
    live_.clear();
    freeSlots_.clear();
    slotRotation_.clear();
    slotTurn_.clear();
    slotCount_ = 0;
}

void MeshParticleSystem::Refresh() {
    if (!time_)
        throw MissingReference("the mesh particle system on " + entity().Path() + " is used before it was created");
    refreshedFrame_ = time_->frameCount();
    // Someone may have given the filter another mesh; the quads then start over in that one.
    MeshFilter& filter = *filter_;
    if (filter.sharedMesh() != mesh_) {
        if (!filter.sharedMesh()) filter.mesh();
        mesh_ = filter.sharedMesh();
        ForgetQuads();
    }
    RebuildUvTable();
}

bool MeshParticleSystem::IsLive(int index) const {
    return index >= 0 && index < slotCount_ && placeOfSlot_[static_cast<size_t>(index)] >= 0;
}

void MeshParticleSystem::RebuildUvTable() {
    Vec2 size{1, 1};
    if (const auto& material = renderer_->sharedMaterial(); material && material->mainTexture)
        size = {static_cast<float>(material->mainTexture->width()),
                static_cast<float>(material->mainTexture->height())};
    if (size == uvTableTexture_ && frames == uvTableFrames_ && !uvTable_.empty()) return;
    uvTableTexture_ = size;
    uvTableFrames_ = frames;
    uvTable_.clear();
    if (frames.empty()) uvTable_.push_back({{0, 0}, {1, 1}});
    for (const MeshParticleFrame& f : frames)
        uvTable_.push_back({{f.position.x / size.x, f.position.y / size.y},
                            {(f.position.x + f.size.x) / size.x, (f.position.y + f.size.y) / size.y}});
}

const MeshParticleSystem::FrameUv& MeshParticleSystem::FrameUvs(int uvIndex) {
    if (frames.empty()) return uvTable_.front();
    if (uvIndex < 0 || static_cast<size_t>(uvIndex) >= uvTable_.size() || uvTable_.size() != frames.size()) {
        // The table may have changed since this frame's look-up.
        RebuildUvTable();
        if (uvIndex < 0 || static_cast<size_t>(uvIndex) >= uvTable_.size())
            throw std::out_of_range("mesh particle frame " + std::to_string(uvIndex) + " is outside the table of " +
                                    std::to_string(frames.size()) + " frames on " + entity().Path());
    }
    return uvTable_[static_cast<size_t>(uvIndex)];
}

void MeshParticleSystem::WriteQuad(int slot, Vec3 position, float rotation, Vec3 size, bool skewed, int uvIndex) {
    const FrameUv& uv = FrameUvs(uvIndex);
    // Most decals and puffs never turn, and many quads keep their angle from one update to the next.
    const size_t at = static_cast<size_t>(slot);
    if (rotation != slotRotation_[at]) {
        float sn = 0.0f, cs = 1.0f;
        if (rotation != 0.0f) SinCosDegrees(rotation, sn, cs);
        slotRotation_[at] = rotation;
        slotTurn_[at] = {cs, sn};
    }
    const float c = slotTurn_[at].x, s = slotTurn_[at].y;
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    const float lean = skewed ? hw * 0.5f : 0.0f;
    // Corners counter-clockwise from the lower left, before turning.
    const Vec2 local[4] = {{-hw - lean, -hh}, {hw - lean, -hh}, {hw + lean, hh}, {-hw + lean, hh}};
    Vec3* v = mesh_->vertices.data() + at * 4;
    for (int i = 0; i < 4; ++i)
        v[i] = {position.x + local[i].x * c - local[i].y * s, position.y + local[i].x * s + local[i].y * c, position.z};
    Vec2* t = mesh_->uvs.data() + at * 4;
    t[0] = {uv.min.x, uv.max.y};
    t[1] = {uv.max.x, uv.max.y};
    t[2] = {uv.max.x, uv.min.y};
    t[3] = {uv.min.x, uv.min.y};
}

int MeshParticleSystem::AddQuad(Vec3 position, float rotation, Vec3 size, bool skewed, int uvIndex) {
    RefreshIfStale();
    if (IsFull()) return kNoQuad;
    FrameUvs(uvIndex);  // a bad frame fails before anything changes
    Mesh& mesh = *mesh_;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slotCount_++;
        placeOfSlot_.push_back(-1);
        slotRotation_.push_back(0.0f);
        slotTurn_.push_back({1.0f, 0.0f});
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
    RefreshIfStale();
    if (!IsLive(index)) return;
    WriteQuad(index, position, rotation, size, skewed, uvIndex);
}

void MeshParticleSystem::SetQuadColor(int index, Color color) {
    RefreshIfStale();
    if (!IsLive(index)) return;
    Color* c = mesh_->colors.data() + static_cast<size_t>(index) * 4;
    for (int i = 0; i < 4; ++i) c[i] = color;
}

void MeshParticleSystem::DestroyQuad(int index) {
    RefreshIfStale();
    if (!IsLive(index)) return;
    Mesh& mesh = *mesh_;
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
    RefreshIfStale();
    ForgetQuads();
}

}  // namespace ms::kit
