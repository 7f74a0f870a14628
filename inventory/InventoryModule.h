#pragma once
// Registers the items, the inventory panel, keys and doors under their scene-data names, and their art.

namespace ms {
class Engine;
}

namespace ms::inventory {

void InstallInventory(Engine& engine);

}  // namespace ms::inventory
