#pragma once
// A small software rasteriser for the art tools' contact sheets: draws a mesh's textured triangles into a
// picture, so generated art can be judged without the engine.

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"

namespace ms::art {

/// Draws `mesh` (world units, y up) into `target` with `scale` pixels per unit, the mesh's origin at the
/// pixel `origin`; texels are tinted by the first vertex colour of each triangle and blended over.
void DrawMesh(Image& target, const Mesh& mesh, const Image& texture, Vec2 origin, float scale);

}  // namespace ms::art
