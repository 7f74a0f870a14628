#pragma once
// Assembles a complete engine: every module's subsystem and component types, and the game's behaviours.
// The executable and the end-to-end tests use this one list.

namespace ms {

class Engine;

/// Installs every module into `engine` (subsystems in frame order, then the type registrations).
void InstallModules(Engine& engine);

}  // namespace ms
