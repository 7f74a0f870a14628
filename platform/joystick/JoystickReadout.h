#pragma once
// The Gallery's joystick readout: writes the joystick's horizontal and vertical values on a text every
// frame ("x 0.71  y -0.71", "snapped" when both snaps are on). Its action "ToggleSnap" switches both
// snaps together, as the aim style does.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

class Joystick;
class Text;

class JoystickReadout final : public Behaviour {
public:
    Ref<Joystick> joystick;
    Ref<Text> text;

    void ToggleSnap();

    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace ms
