#pragma once
// Installs the UI module into an engine: the UiSystem subsystem, the component types "RectTransform",
// "Canvas", "UiImage", "Text", "TextField", "TextLabel", "Button", "DragHandle" and the Gallery's "UiDemo"
// (with its action "CountClick"), and the UI's drawn shapes ("ui/circle", "ui/ring", "ui/rounded",
// "ui/arrow").
// Install it after the render module, so the UI draws over the world.

namespace ms {

class ActionRegistry;
class Engine;

void InstallUi(Engine& engine);
/// The engine's registry of named actions, for modules that register their behaviours' actions once
/// when the engine is assembled: `Actions(engine).Register<Move>("Jump", &Move::Jump);`.
ActionRegistry& Actions(Engine& engine);

}  // namespace ms
