/*
 * Rebuilds a sine-shaped ribbon in the entity's MeshFilter on each Update, from the game time and
 * the fields alone, so no shape carries over between frames.
 */
#include "platform/render/WaveMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/MeshFilter.h"

namespace ms {

void WaveMesh::Update() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    Mesh& mesh = filter->mesh();
    mesh.Clear();
    int n = std::clamp(segments, 1, 4096);
    float t = engine().time().time() * speed;
    for (int i = 0; i < n; ++i) {
        float u0 = static_cast<float>(i) / static_cast<float>(n),
              u1 = static_cast<float>(i + 1) / static_cast<float>(n);
        float x0 = (u0 - 0.5f) * width, x1 = (u1 - 0.5f) * width;
        // One full sine period spans the strip, 6.283 being about 2 pi. With n = 4, quad 1 runs
        // from u = 0.25 to 0.5, where quad 2 starts with the same formula, so neighbours meet.
        float y0 = std::sin(t + u0 * 6.283f) * amplitude, y1 = std::sin(t + u1 * 6.283f) * amplitude;
        Vec3 corners[4] = {
            {x0, y0 - height * 0.5f}, {x1, y1 - height * 0.5f}, {x1, y1 + height * 0.5f}, {x0, y0 + height * 0.5f}};
        mesh.AddQuad(corners, {u0, 0}, {u1, 1}, Color::White());
    }
}

void WaveMesh::Fields(FieldVisitor& v) {
    v.Field("segments", segments);
    v.Field("width", width);
    v.Field("height", height);
    v.Field("amplitude", amplitude);
    v.Field("speed", speed);
}

}  // namespace ms
