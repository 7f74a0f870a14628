#pragma once
// The scene's one UI tooltip: it follows the pointer (the mouse, or a finger on a touch screen), shows a text that may change every frame (read again
// each frame while shown), sizes its background to the text plus 8 UI units, and is pushed back inside
// the right and top edges of its panel (never the left or bottom). The static operations use the most
// recently created tooltip; AddTooltip binds one to any element that has the kit's ClickHandler. A tooltip
// shown by an element hides itself once that element is gone or hidden, since no pointer can leave it then.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

namespace kit {
class ClickHandler;
}

class Camera;
class RectTransform;
class Text;
class Transform;

class Tooltip final : public Behaviour {
public:
    using StringFunc = std::function<std::string()>;

    /// Background size over the text's preferred size, UI units.
    static constexpr float kPadding = 8.0f;

    /// The camera of the panel. Our canvases are drawn over the screen, so screen points convert into
    /// the panel without it; it is kept so a panel drawn by a camera can name it.
    Ref<Camera> uiCamera;
    /// The whole panel; its width and height bound the tooltip.
    Ref<RectTransform> canvasRectTransform;

    /// The most recently created tooltip (empty before one is made or once it is gone).
    static Ref<Tooltip> instance;

    static void ShowTooltip_Static(const std::string& tooltipString);
    static void ShowTooltip_Static(StringFunc getTooltipStringFunc);
    static void HideTooltip_Static();
    /// Shows a tooltip while the pointer is over `transform`'s element; replaces any earlier one there.
    /// Does nothing when the element has no ClickHandler.
    static void AddTooltip(Transform& transform, const std::string& tooltipString);
    static void AddTooltip(Transform& transform, StringFunc getTooltipStringFunc);

    void ShowTooltip(const std::string& tooltipString);
    void ShowTooltip(StringFunc getTooltipStringFunc);
    void HideTooltip();
    /// Sets the text and sizes the background to it.
    void SetText(const std::string& tooltipString);

    bool IsShown() const;
    const std::string& text() const;
    RectTransform& backgroundRectTransform() const;
    RectTransform& rectTransform() const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    void FollowMouse();

    Ref<Text> tooltipText_;
    Ref<RectTransform> backgroundRectTransform_;
    StringFunc getTooltipStringFunc_;
    /// The element whose pointer-enter showed the tooltip; empty when it was shown from code.
    Ref<kit::ClickHandler> shownBy_;
};

}  // namespace ms
