#pragma once
// Registers the behaviours of the save-file, web-request, grid, windows and loading scenes under their
// scene-data names, their button actions and their art.

namespace ms {

class Engine;

void InstallUiGame(Engine& engine);

}  // namespace ms
