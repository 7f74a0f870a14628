#pragma once
// Installs the joystick module: the component types "Joystick" and the Gallery's "JoystickReadout" with
// its action "ToggleSnap". Needs the UI module installed first.

namespace ms {

class Engine;

void InstallJoystick(Engine& engine);

}  // namespace ms
