#include "ui/DragWindow.h"

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ms {

void DragWindow::OnCreate() {
    Transform* parent = transform().parent();
    if (!dragRectTransform && parent) dragRectTransform = parent->entity().GetComponent<RectTransform>();
    for (Transform* up = parent; !canvas && up; up = up->parent()) canvas = up->entity().GetComponent<Canvas>();
}

void DragWindow::OnPointerDown(const PointerEvent&) { dragRectTransform->MoveToLastSibling(); }

void DragWindow::OnDrag(const PointerEvent& e) {
    // Screen pixels grow downwards, UI units upwards.
    dragRectTransform->anchoredPosition += Vec2{e.delta.x, -e.delta.y} / canvas->scaleFactor();
}

void DragWindow::Fields(FieldVisitor& v) {
    v.Field("dragRectTransform", dragRectTransform);
    v.Field("canvas", canvas);
}

}  // namespace ms
