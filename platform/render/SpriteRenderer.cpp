#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace ms {

void SpriteRenderer::Corners(Vec3 (&world)[4]) const {
    Rect r = sprite->localBounds();
    float x0 = r.x, x1 = r.xMax(), y0 = r.y, y1 = r.yMax();
    // A flip mirrors the corners about the pivot and keeps their UVs, so the picture turns with them.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    Mat4 m = transform().LocalToWorld();
    // Lower left, lower right, upper right, upper left (before any flip).
    world[0] = m.MultiplyPoint({x0, y0, 0});
    world[1] = m.MultiplyPoint({x1, y0, 0});
    world[2] = m.MultiplyPoint({x1, y1, 0});
    world[3] = m.MultiplyPoint({x0, y1, 0});
}

bool SpriteRenderer::WorldBounds(Vec3& min, Vec3& max) const {
    if (!sprite || !sprite->texture) return false;
    Vec3 c[4];
    Corners(c);
    min = max = c[0];
    for (const Vec3& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    return true;
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite || !sprite->texture) return;
    Vec3 corners[4];
    Corners(corners);
    // UVs run over the sprite's own region: (0, 1) is its lower-left corner (v grows downwards).
    static constexpr Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static constexpr uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    UvRegion region{sprite->uvMin(), sprite->uvMax()};
    Emit(context, corners, uvs, {}, color, indices, sprite->texture, region);
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    Renderer::Fields(v);
}

}  // namespace ms
