/*
 * Rasterises a mesh one triangle at a time straight into the target picture. Corners are first
 * turned into pixel coordinates, then the triangle's bounding box is clipped to the picture, and
 * each pixel centre inside it is tested with barycentric weights that also blend the texture
 * coordinates. No depth is kept, so later triangles land over earlier ones.
 */
#include "tools/skeleton_art/MeshRaster.h"

#include <algorithm>
#include <cmath>

namespace ms::art {

namespace {

// Picks the nearest texel without filtering. The clamp matters at the far edge: a coordinate of
// 1.0 on a 64 pixel wide texture gives 64, which becomes 63.
Color Sample(const Image& texture, Vec2 uv) {
    int x = std::clamp(static_cast<int>(uv.x * texture.width()), 0, texture.width() - 1);
    int y = std::clamp(static_cast<int>(uv.y * texture.height()), 0, texture.height() - 1);
    return texture.GetPixel(x, y).ToColor();
}

}  // namespace

void DrawMesh(Image& target, const Mesh& mesh, const Image& texture, Vec2 origin, float scale) {
    auto toPixel = [&](Vec3 v) { return Vec2{origin.x + v.x * scale, origin.y - v.y * scale}; };
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        uint32_t i[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
        Vec2 p[3] = {toPixel(mesh.vertices[i[0]]), toPixel(mesh.vertices[i[1]]), toPixel(mesh.vertices[i[2]])};
        // Twice the signed area. The weights are divided by it with its sign, so both windings
        // come out positive inside, and slivers near zero are skipped before that division.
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

}  // namespace ms::art
