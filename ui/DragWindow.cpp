#include "ui/DragWindow.h"

#include <algorithm>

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
    const float scaleFactor = canvas->scaleFactor();
    dragRectTransform->anchoredPosition += Vec2{e.delta.x, -e.delta.y} / scaleFactor;
    KeepGrabbable(scaleFactor);
}

void DragWindow::KeepGrabbable(float scaleFactor) {
    // A held mouse is still reported past the window's edge: a title bar let go off screen could never be
    // grabbed again, so the window stops where a strip of it is left.
    auto* handle = GetComponent<RectTransform>();
    if (!handle) return;
    const Rect bar = handle->ScreenRect();
    const Vec2 screen = canvas->screenSize();
    const Vec2 keep{std::min(kKeepOnScreen, bar.width), std::min(kKeepOnScreen, bar.height)};
    auto back = [](float low, float high, float keep, float size) {
        if (high < keep) return keep - high;
        if (low > size - keep) return size - keep - low;
        return 0.0f;
    };
    const Vec2 push{back(bar.x, bar.xMax(), keep.x, screen.x), back(bar.y, bar.yMax(), keep.y, screen.y)};
    dragRectTransform->anchoredPosition += Vec2{push.x, -push.y} / scaleFactor;
}

void DragWindow::Fields(FieldVisitor& v) {
    v.Field("dragRectTransform", dragRectTransform);
    v.Field("canvas", canvas);
}

}  // namespace ms
