#pragma once
// The texture coordinates of a quad's four corners, in the order given to the constructor.

#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"

namespace ms::effects {

struct UVVectors {
    Vec2 Vector_1;
    Vec2 Vector_2;
    Vec2 Vector_3;
    Vec2 Vector_4;

    UVVectors() = default;
    UVVectors(Vec2 vector1, Vec2 vector2, Vec2 vector3, Vec2 vector4)
        : Vector_1(vector1), Vector_2(vector2), Vector_3(vector3), Vector_4(vector4) {}

    void Fields(FieldVisitor& v) {
        v.Field("Vector_1", Vector_1);
        v.Field("Vector_2", Vector_2);
        v.Field("Vector_3", Vector_3);
        v.Field("Vector_4", Vector_4);
    }
};

}  // namespace ms::effects
