#pragma once
// A circle collider: `radius` (world units, scaled by the larger of the entity's x and y scales) around
// the collider's offset.

#include "platform/physics2d/Collider2D.h"

namespace ms {

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    /// Must be above 0.
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;

protected:
    ColliderShape LocalShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace ms
