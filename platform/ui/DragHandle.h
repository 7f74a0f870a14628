#pragma once
// Lets the player drag a panel by this element (a title bar, or the panel itself): a press brings the
// panel to the front of its siblings, and each drag moves the panel's anchored position by the pointer's
// movement over the canvas's scale factor, so the panel follows the pointer one to one on screen.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace ms {

class RectTransform;

class DragHandle final : public Component, public PointerDownHandler, public DragHandler {
public:
    /// The panel that moves; empty: this element's own rect transform.
    Ref<RectTransform> target;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

    void Fields(FieldVisitor& v) override;

private:
    RectTransform* Target() const;
};

}  // namespace ms
