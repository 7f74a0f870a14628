#pragma once
// A sphere collider; the largest axis of the entity's scale scales its radius.

#include "platform/physics3d/Collider3D.h"

namespace ms {

class SphereCollider3D : public Collider3D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        MarkShapeChanged();
    }
    void Fields(FieldVisitor& v) override;

protected:
    Shape3D WorldShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace ms
