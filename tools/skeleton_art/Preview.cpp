/*
 * Loads a skeleton file and its atlas, lists the animation and skin pairs to show, and plays each
 * pair through the runtime into one row of the sheet. For every cell the animation state poses the
 * skeleton, the posed skeleton is turned into a mesh, and DrawMesh rasterises that into the sheet.
 */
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
#include "tools/skeleton_art/MeshRaster.h"

namespace ms::art {

namespace {

constexpr int kCell = 200;
constexpr float kScale = 110.0f;  // pixels per world unit, about a phone's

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
        // The default skin gets no row of its own once there are others: two animations with the
        // skins default, LEFT and RIGHT give four rows.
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
        // Dividing by the number of frames leaves out the end of the loop: 1.2 seconds over 6
        // frames samples 0 to 1.0 in steps of 0.2.
        float step = e->animation().duration / static_cast<float>(frames);
        for (int f = 0; f < frames; ++f) {
            // The skeleton is reused along the row, so it is reset before each pose. World
            // transforms must follow Apply and come before the mesh is built.
            skeleton.SetToSetupPose();
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            BuildSkeletonMesh(skeleton, mesh);
            // The origin sits on the top edge of the ground strip: row 0, frame 1 gives (300,
            // 180). The strip is filled first so the figure covers it.
            Vec2 origin{f * kCell + kCell * 0.5f, (r + 1) * kCell - 20.0f};
            sheet.FillRect(f * kCell, (r + 1) * kCell - 20.0f, kCell, 20, Color{0.35f, 0.3f, 0.28f, 1});
            DrawMesh(sheet, mesh, texture, origin, kScale);
            state.Update(step);
        }
    }
    return sheet.SavePng(outputPng, error);
}

}  // namespace ms::art
