#pragma once
// The start menu's panel switch: the first panel shows until its button is clicked, then the second.

#include "platform/core/Behaviour.h"

namespace ms {
class Canvas;
}

namespace ms::match {

class StartMenu : public Behaviour {
public:
    Ref<Canvas> canvas;       ///< the panel shown first
    Ref<Canvas> otherCanvas;  ///< the panel shown after the button

    void Fields(FieldVisitor& v) override;
    void Start() override;

    /// Bound to the first panel's button: shows `otherCanvas` and hides `canvas`.
    void ButtonClick();
};

}  // namespace ms::match
