#pragma once
// Registers the match's behaviours under their scene-data names.

namespace ms {
class Engine;
}

namespace ms::match {

void InstallMatch(Engine& engine);

}  // namespace ms::match
