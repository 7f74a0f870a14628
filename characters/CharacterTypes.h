#pragma once
// Registers the sandbox characters' behaviours under their scene-data names, and their generated art.

namespace ms {
class Engine;
}

namespace ms::characters {

void InstallCharacters(Engine& engine);

}  // namespace ms::characters
