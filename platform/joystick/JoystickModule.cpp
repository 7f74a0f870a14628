/*
 * Binds two component types and the readout's toggle method to string names in the engine's
 * registries, so each can be found by its name.
 */
#include "platform/joystick/JoystickModule.h"

#include "platform/core/Engine.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickReadout.h"
#include "platform/ui/ActionRegistry.h"
#include "platform/ui/UiModule.h"

namespace ms {

void InstallJoystick(Engine& engine) {
    engine.types().Register<Joystick>("Joystick");
    engine.types().Register<JoystickReadout>("JoystickReadout");
    Actions(engine).Register<JoystickReadout>("ToggleSnap", &JoystickReadout::ToggleSnap);
}

}  // namespace ms
