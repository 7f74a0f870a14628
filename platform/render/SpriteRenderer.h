#pragma once
// Draws a sprite as a quad around the entity's position: the sprite's pivot sits on the entity, its size
// is its pixel size over its pixels per unit, scaled, turned and moved by the transform. `color`
// multiplies the sprite; flips mirror it about the pivot. A material texture scale repeats the sprite.

#include "platform/core/FieldVisitor.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace ms {

class SpriteRenderer : public Renderer {
public:
    Asset<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void SetSprite(std::shared_ptr<Sprite> s) {
        sprite.path = s ? s->name : std::string{};
        sprite.ptr = std::move(s);
    }

    bool WorldBounds(Vec3& min, Vec3& max) const override;
    void Draw(DrawContext& context) override;
    void Fields(FieldVisitor& v) override;

private:
    void Corners(Vec3 (&world)[4]) const;
};

}  // namespace ms
