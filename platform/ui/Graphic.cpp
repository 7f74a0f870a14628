/*
 * Supplies what drawable UI elements share: access to their rect, their serialised fields and a
 * helper that adds a textured quad to the draw list. The quad is given in the element's own space
 * and reaches the list in screen pixels.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace ms {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::AddQuad(UiDrawContext& context, const Rect& local, const std::shared_ptr<const Texture>& texture,
                      Vec2 uvTopLeft, Vec2 uvBottomRight, Color color) {
    // Empty or fully transparent quads add no triangles.
    if (local.width <= 0.0f || local.height <= 0.0f || color.a <= 0.0f) return;
    // Each corner is transformed separately, so a rotated or scaled element keeps its shape.
    const Mat4& m = context.localToScreen;
    const Rgba8 c = Rgba8::From(color);
    // Counter-clockwise from the lower-left corner in UI space; v runs down the texture, so the lower
    // edge takes the bottom row.
    const DrawVertex v[4] = {
        {m.MultiplyPoint({local.x, local.y, 0}).xy(), c, {uvTopLeft.x, uvBottomRight.y}},
        {m.MultiplyPoint({local.xMax(), local.y, 0}).xy(), c, {uvBottomRight.x, uvBottomRight.y}},
        {m.MultiplyPoint({local.xMax(), local.yMax(), 0}).xy(), c, {uvBottomRight.x, uvTopLeft.y}},
        {m.MultiplyPoint({local.x, local.yMax(), 0}).xy(), c, {uvTopLeft.x, uvTopLeft.y}},
    };
    // Two triangles share the diagonal from the lower-left corner to the upper-right one.
    static constexpr uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    context.list.AddTriangles(texture, v, kIndices);
}

void Graphic::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace ms
