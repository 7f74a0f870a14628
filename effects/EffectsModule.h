#pragma once
// Registers the visual effects' behaviours under their scene-data names, and their art.

namespace ms {
class Engine;
}

namespace ms::effects {

void InstallEffects(Engine& engine);

}  // namespace ms::effects
