#pragma once
// An upright capsule collider along the entity's y axis: `height` is its whole length, caps included.

#include "platform/physics3d/Collider3D.h"

namespace ms {

class CapsuleCollider3D : public Collider3D {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetSize(float radius, float height) {
        radius_ = radius;
        height_ = height;
        MarkShapeChanged();
    }
    void Fields(FieldVisitor& v) override;

protected:
    Shape3D WorldShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace ms
