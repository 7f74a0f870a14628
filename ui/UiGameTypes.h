#pragma once
// Registers the behaviours of the save-file, web-request and grid scenes under their scene-data names,
// their button actions and their art.

namespace ms {
class Engine;
}

namespace ms::ui {

void RegisterUiGameTypes(Engine& engine);

}  // namespace ms::ui
