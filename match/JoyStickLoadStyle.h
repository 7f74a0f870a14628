#pragma once
// Applies the stored aim style to the on-screen joystick once per scene load: fixed aim (anything but
// free) snaps both axes to -1, 0 or 1; free aim reads any direction.

#include "platform/core/Behaviour.h"

namespace ms {
class Joystick;
}

namespace ms::match {

class AimStyleScript;

class JoyStickLoadStyle : public Behaviour {
public:
    Ref<AimStyleScript> aimStyleScript;
    Ref<Joystick> joystick;

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace ms::match
