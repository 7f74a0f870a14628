#include "platform/ui/TextLabel.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiSystem.h"

namespace ms {

namespace {
// World labels are drawn at this many pixels per em whatever their size: enough to stay sharp on a
// phone's screen at the match's zoom, small enough for many labels.
constexpr int kWorldPixels = 64;
}  // namespace

void TextLabel::UpdateWorldMesh() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!filter || !renderer) return;
    // Compared field by field, so that an unchanged label copies no text every frame.
    if (haveBuilt_ && built_.text == text && built_.fontSize == fontSize &&
        built_.unitsPerPoint == worldUnitsPerPoint && built_.color == color && built_.alignment == alignment &&
        built_.bold == bold)
        return;
    built_ = Built{text, fontSize, worldUnitsPerPoint, color, alignment, bold};
    haveBuilt_ = true;
    Mesh& mesh = filter->mesh();
    mesh.Clear();
    const std::shared_ptr<Texture>& texture = Rasterise(kWorldPixels, 0.0f);
    renderer->material().mainTexture = texture;
    if (!texture || !(fontSize > 0.0f)) return;
    const float unitsPerPixel = fontSize * worldUnitsPerPoint / static_cast<float>(kWorldPixels);
    const float w = static_cast<float>(texture->width()) * unitsPerPixel;
    const float h = static_cast<float>(texture->height()) * unitsPerPixel;
    const Vec2 align = AlignmentFractions(alignment);
    const float x = -w * align.x, y = -h * align.y;
    const Vec3 corners[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
    mesh.AddQuad(corners, {0, 0}, {1, 1}, color);
}

void TextLabel::Fields(FieldVisitor& v) {
    Text::Fields(v);
    v.Field("worldUnitsPerPoint", worldUnitsPerPoint);
}

void TextLabel::OnCreate() {
    system_.Register(*this);
    UpdateWorldMesh();
}

void TextLabel::OnDestroy() { system_.Unregister(*this); }

}  // namespace ms
