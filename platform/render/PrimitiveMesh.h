#pragma once
// The stock solids, each fitting a unit cube around the origin (scale the entity for other sizes), with
// normals and UVs: a box (each face the whole texture), a plane in x-z facing up, a cylinder along y and
// a sphere. Front faces wind counter-clockwise from outside.

#include <string_view>

#include "platform/render/Mesh.h"

namespace ms {

enum class PrimitiveType { Box, Plane, Cylinder, Sphere };

/// "Box", "Plane", "Cylinder", "Sphere"; false for other names.
bool PrimitiveFromName(std::string_view name, PrimitiveType& type);
std::string_view PrimitiveName(PrimitiveType type);

Mesh MakeBoxMesh();
Mesh MakePlaneMesh();
/// `segments` around (at least 3); the caps are fans.
Mesh MakeCylinderMesh(int segments = 24);
/// `segments` around and `rings` from pole to pole (at least 3 and 2).
Mesh MakeSphereMesh(int segments = 24, int rings = 16);
Mesh MakePrimitiveMesh(PrimitiveType type);

}  // namespace ms
