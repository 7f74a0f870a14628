#include "inventory/InventoryModule.h"

#include "inventory/ItemAssets.h"
#include "inventory/ItemInfo.h"
#include "inventory/ItemWorld.h"
#include "inventory/ItemWorldSpawner.h"
#include "inventory/art/InventoryArt.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms::inventory {

void InstallInventory(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.Register<ItemAssets>("ItemAssets");
    types.Register<ItemWorld>("ItemWorld");
    types.Register<ItemWorldSpawner>("ItemWorldSpawner");
    types.Register<ItemInfo>("ItemInfo");
    art::AddInventoryArt(engine.Get<RenderSystem>().art());
}

}  // namespace ms::inventory
