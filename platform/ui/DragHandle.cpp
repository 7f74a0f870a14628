/*
 * Moves a panel in answer to pointer events, converting screen pixels to UI units through the
 * panel's canvas.
 */
#include "platform/ui/DragHandle.h"

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ms {

// Resolved anew for each event, so a target that has gone falls back to this element's own rect.
RectTransform* DragHandle::Target() const {
    if (RectTransform* t = target.Get()) return t;
    return GetComponent<RectTransform>();
}

void DragHandle::OnPointerDown(const PointerEvent&) {
    if (RectTransform* t = Target()) t->MoveToLastSibling();
}

void DragHandle::OnDrag(const PointerEvent& e) {
    RectTransform* t = Target();
    if (!t) return;
    const Canvas* c = t->canvas();
    // At scale 2, a pointer delta of (30, 10) moves the panel by (15, -5).
    const float scale = c ? c->scaleFactor() : 1.0f;
    // Screen y grows downwards, UI y upwards.
    t->anchoredPosition += Vec2{e.delta.x, -e.delta.y} / scale;
}

void DragHandle::Fields(FieldVisitor& v) { v.Field("target", target); }

}  // namespace ms
