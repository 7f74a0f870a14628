#pragma once
// Click actions for a UI element or a world sprite, set from code: left, right and middle clicks (a press
// and release over the same element), tooltip actions when the pointer enters and leaves, and hover
// actions at the same moments. On a UI element the UI's pointer events drive it; on an entity without a
// rect transform the kit's world pointer does, hitting the sprite (or the renderer's bounds) under the
// mouse, unless the mouse is over UI. Actions run through the dispatcher: a fault is reported, not fatal.

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SubsystemLink.h"
#include "platform/ui/PointerEvent.h"

namespace ms::kit {

class KitSystem;

class ClickHandler final : public Behaviour,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public PointerClickHandler {
public:
    std::function<void()> leftClickAction;
    std::function<void()> rightClickAction;
    std::function<void()> middleClickAction;
    /// Run once when the pointer comes over the element, and once when it leaves.
    std::function<void()> pointerEnterTooltipAction;
    std::function<void()> pointerExitTooltipAction;
    std::function<void()> hoverEnterAction;
    std::function<void()> hoverExitAction;

    bool IsHovered() const { return !hoveredBy_.empty(); }
    /// Runs the action of `button`, as a click would.
    void Click(PointerButton button);

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct PointerKey {
        PointerKind kind;
        int id;
        bool operator==(const PointerKey&) const = default;
    };
    static void Run(const std::function<void()>& action) {
        if (action) action();
    }
    std::vector<PointerKey> hoveredBy_;
    SubsystemLink<KitSystem> kit_;
    int clicks_ = 0;
};

}  // namespace ms::kit
