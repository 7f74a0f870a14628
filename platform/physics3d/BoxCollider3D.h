#pragma once
// A box collider: `size` world units along the entity's own axes before its scale.

#include "platform/physics3d/Collider3D.h"

namespace ms {

class BoxCollider3D : public Collider3D {
public:
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size) {
        size_ = size;
        MarkShapeChanged();
    }
    void Fields(FieldVisitor& v) override;

protected:
    Shape3D WorldShape(Vec3 scale) const override;

private:
    Vec3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace ms
