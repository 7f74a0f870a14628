#pragma once
// A box collider: `size` (world units, before the entity's scale) centred on the collider's offset.

#include "platform/physics2d/Collider2D.h"

namespace ms {

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    /// Both sides must be above 0.
    void SetSize(Vec2 size);

    void Fields(FieldVisitor& v) override;

protected:
    ColliderShape LocalShape() const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace ms
