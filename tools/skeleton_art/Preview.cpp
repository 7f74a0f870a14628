#include "tools/skeleton_art/Preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/Skeleton.h"
#include "platform/skeletal/SkeletonLoader.h"
#include "platform/skeletal/SkeletonMesh.h"

namespace ms::art {

namespace {

constexpr int kCell = 200;
constexpr float kScale = 110.0f;  // pixels per world unit, about a phone's

Color Sample(const Image& texture, Vec2 uv) {
    int x = std::clamp(static_cast<int>(uv.x * texture.width()), 0, texture.width() - 1);
    int y = std::clamp(static_cast<int>(uv.y * texture.height()), 0, texture.height() - 1);
    return texture.GetPixel(x, y).ToColor();
}

void DrawMesh(Image& target, const Mesh& mesh, const Image& texture, Vec2 origin) {
    auto toPixel = [&](Vec3 v) { return Vec2{origin.x + v.x * kScale, origin.y - v.y * kScale}; };
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        uint32_t i[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
        Vec2 p[3] = {toPixel(mesh.vertices[i[0]]), toPixel(mesh.vertices[i[1]]), toPixel(mesh.vertices[i[2]])};
        float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (std::abs(area) < 1e-6f) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        int x1 = std::min(target.width() - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        int y1 = std::min(target.height() - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Vec2 c{x + 0.5f, y + 0.5f};
                float w0 = ((p[1].x - c.x) * (p[2].y - c.y) - (p[2].x - c.x) * (p[1].y - c.y)) / area;
                float w1 = ((p[2].x - c.x) * (p[0].y - c.y) - (p[0].x - c.x) * (p[2].y - c.y)) / area;
                float w2 = 1.0f - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                Vec2 uv = mesh.uvs[i[0]] * w0 + mesh.uvs[i[1]] * w1 + mesh.uvs[i[2]] * w2;
                Color texel = Sample(texture, uv) * mesh.colors[i[0]];
                target.BlendPixel(x, y, {texel.r, texel.g, texel.b, 1.0f}, texel.a);
            }
    }
}

}  // namespace

bool WritePreview(const std::string& skeletonFile, const std::string& outputPng, int frames, std::string* error) {
    SkeletonLoadResult loaded = LoadSkeletonFile(skeletonFile, skeletonFile);
    if (!loaded) {
        if (error) *error = loaded.error;
        return false;
    }
    auto data = loaded.data;
    Image texture = Image::LoadPng(data->atlasImage, error);
    if (texture.empty()) return false;

    std::vector<std::pair<std::string, std::string>> rows;  // animation, skin
    for (const Animation& a : data->animations) {
        if (data->skins.size() <= 1) rows.push_back({a.name, data->initialSkin});
        for (const Skin& s : data->skins)
            if (s.name != "default") rows.push_back({a.name, s.name});
    }
    Image sheet(kCell * frames, kCell * static_cast<int>(rows.size()), Color{0.55f, 0.68f, 0.8f, 1});
    Mesh mesh;
    for (size_t r = 0; r < rows.size(); ++r) {
        Skeleton skeleton(data);
        AnimationState state(data);
        if (!rows[r].second.empty()) skeleton.SetSkin(rows[r].second);
        skeleton.scaleX = rows[r].second == "RIGHT" ? -1.0f : 1.0f;
        TrackEntry* e = state.SetAnimation(0, rows[r].first, true);
        float step = e->animation().duration / static_cast<float>(frames);
        for (int f = 0; f < frames; ++f) {
            skeleton.SetToSetupPose();
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            BuildSkeletonMesh(skeleton, mesh);
            Vec2 origin{f * kCell + kCell * 0.5f, (r + 1) * kCell - 20.0f};
            sheet.FillRect(f * kCell, (r + 1) * kCell - 20.0f, kCell, 20, Color{0.35f, 0.3f, 0.28f, 1});
            DrawMesh(sheet, mesh, texture, origin);
            state.Update(step);
        }
    }
    return sheet.SavePng(outputPng, error);
}

}  // namespace ms::art
