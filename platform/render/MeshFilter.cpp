/*
 * Builds a filter's mesh from a stock solid's name and remembers that name for scene data. A name
 * that is read but unknown is logged and leaves both as they were.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/PrimitiveMesh.h"

namespace ms {

bool MeshFilter::SetPrimitive(const std::string& name) {
    PrimitiveType type;
    if (!PrimitiveFromName(name, type)) return false;
    // A new Mesh is made instead of overwriting the old one, which other filters may share.
    mesh_ = std::make_shared<Mesh>(MakePrimitiveMesh(type));
    primitive_ = name;
    return true;
}

void MeshFilter::Fields(FieldVisitor& v) {
    std::string name = primitive_;
    v.Field("primitive", name);
    if (!v.IsReading() || name == primitive_) return;
    if (name.empty()) {
        primitive_.clear();
    } else if (!SetPrimitive(name)) {
        engine().log().Write("MeshFilter on \"" + entity().Path() + "\": primitive: \"" + name +
                             "\" is none of Box, Plane, Cylinder, Sphere");
    }
}

}  // namespace ms
