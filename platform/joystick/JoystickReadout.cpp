/*
 * Polls the joystick's snapped axes into a text line; the toggle only writes the joystick's own
 * flags, which the next formatted line picks up.
 */
#include "platform/joystick/JoystickReadout.h"

#include <cstdio>

#include "platform/core/FieldVisitor.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Text.h"

namespace ms {

void JoystickReadout::ToggleSnap() {
    // With just one axis snapped, this turns both on.
    bool on = !(joystick->snapX && joystick->snapY);
    joystick->snapX = joystick->snapY = on;
}

void JoystickReadout::LateUpdate() {
    char line[64];
    std::snprintf(line, sizeof line, "x %.2f  y %.2f%s", joystick->Horizontal(), joystick->Vertical(),
                  joystick->snapX && joystick->snapY ? "  snapped" : "");
    text->SetText(line);
}

void JoystickReadout::Fields(FieldVisitor& v) {
    v.Field("joystick", joystick);
    v.Field("text", text);
}

}  // namespace ms
