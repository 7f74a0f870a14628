#pragma once
// Put on the part of a window that is grabbed (its title bar): a press brings the window in front of its
// siblings, and a drag moves it by the pointer's movement over the panel's scale factor, so it follows
// the pointer one to one on screen at any UI scale. Empty fields are found when it is created: the
// window is the parent's rect transform, the panel the nearest canvas from the parent up. A strip of the
// grabbed part (`kKeepOnScreen` pixels, or all of it when smaller) always stays on screen to grab again.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace ms {

class Canvas;
class RectTransform;

class DragWindow final : public Behaviour, public PointerDownHandler, public DragHandler {
public:
    static constexpr float kKeepOnScreen = 40.0f;

    Ref<RectTransform> dragRectTransform;
    Ref<Canvas> canvas;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    void KeepGrabbable(float scaleFactor);
};

}  // namespace ms
