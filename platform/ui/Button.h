#pragma once
// A button: a press when a left pointer (mouse button or finger) goes down on it, a release when that
// pointer comes up, and a click when it comes up over the button again; each runs the bindings of the
// scene ("onPress", "onRelease", "onClick") and the listeners added by code. Several pointers may hold
// it at once; each has its own press and release. Its target graphic (the one on its entity unless
// set) takes the colour of its state: normal, highlighted (a pointer over it), pressed, disabled.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiAction.h"

namespace ms {

class Graphic;

class Button final : public Behaviour,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressedColor{0.65f, 0.65f, 0.65f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    UiAction onClick{"onClick"};
    UiAction onPress{"onPress"};
    UiAction onRelease{"onRelease"};

    bool IsPressed() const { return !pressedBy_.empty(); }
    bool IsHighlighted() const { return !hoveredBy_.empty(); }
    /// Runs the click as a pointer would (for code and bots).
    void Click();

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyLook(); }

private:
    struct PointerKey {
        PointerKind kind;
        int id;
        bool operator==(const PointerKey&) const = default;
    };
    Graphic* Target() const;
    void ApplyLook();

    std::vector<PointerKey> pressedBy_;
    std::vector<PointerKey> hoveredBy_;
};

}  // namespace ms
