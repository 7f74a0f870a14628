/*
 * Copies the style into the joystick once, in Start, giving both axes the same flag; this class
 * does not follow a style that changes later.
 */
#include "match/JoyStickLoadStyle.h"

#include "match/AimStyleScript.h"
#include "platform/core/FieldVisitor.h"
#include "platform/joystick/Joystick.h"

namespace ms::match {

void JoyStickLoadStyle::Fields(FieldVisitor& v) {
    v.Field("aimStyleScript", aimStyleScript);
    v.Field("joystick", joystick);
}

void JoyStickLoadStyle::Start() {
    const int style = aimStyleScript->GetAimStyle();
    const bool snap = style != AimStyleScript::kFreeAim;
    joystick->snapX = snap;
    joystick->snapY = snap;
}

}  // namespace ms::match
