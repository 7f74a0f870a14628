#pragma once
// A sprite is a region of a texture with a pivot and a scale in pixels per world unit; sprite renderers
// draw it as a quad around the pivot. Several sprites may share one texture (a sheet).

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ms {

struct Sprite {
    std::shared_ptr<Texture> texture;
    /// Region in texture pixels: x and y of its top-left corner (rows counted from the top), width, height.
    Rect rect;
    /// Pivot as a fraction of the region, from its lower-left corner: (0.5, 0.5) is the centre.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    std::string name;

    /// The whole texture as one sprite.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f,
                                         Vec2 pivot = {0.5f, 0.5f}) {
        auto s = std::make_shared<Sprite>();
        s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        s->name = texture->name();
        s->texture = std::move(texture);
        s->pixelsPerUnit = pixelsPerUnit;
        s->pivot = pivot;
        return s;
    }

    /// Size in world units.
    Vec2 size() const { return Vec2{rect.width, rect.height} / pixelsPerUnit; }
    /// The quad in the sprite's local space (world units), lower-left corner and size, pivot at the origin.
    Rect localBounds() const {
        Vec2 s = size();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
    /// Top-left and bottom-right corners of the region in texture coordinates (v grows downwards).
    Vec2 uvMin() const { return {rect.x / texture->width(), rect.y / texture->height()}; }
    Vec2 uvMax() const { return {rect.xMax() / texture->width(), rect.yMax() / texture->height()}; }
};

}  // namespace ms
