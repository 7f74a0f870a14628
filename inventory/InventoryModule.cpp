/*
 * Makes the inventory's behaviours known to the engine's type registry and adds the matching art
 * to the render system's library. It runs against an engine that already exists.
 */
#include "inventory/InventoryModule.h"

#include "inventory/DoorAnims.h"
#include "inventory/ItemAssets.h"
#include "inventory/ItemInfo.h"
#include "inventory/ItemWorld.h"
#include "inventory/ItemWorldSpawner.h"
#include "inventory/Key.h"
#include "inventory/KeyDoor.h"
#include "inventory/KeyHolder.h"
#include "inventory/PlayerInventory.h"
#include "inventory/TopDownWalker.h"
#include "inventory/UI_Inventory.h"
#include "inventory/UI_KeyHolder.h"
#include "inventory/art/InventoryArt.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms::inventory {

void InstallInventory(Engine& engine) {
    TypeRegistry& types = engine.types();
    // Each string is the name scene data uses for the type, so a C++ class can be renamed freely
    // while its string has to stay as the scenes spell it.
    types.Register<ItemAssets>("ItemAssets");
    types.Register<ItemWorld>("ItemWorld");
    types.Register<ItemWorldSpawner>("ItemWorldSpawner");
    types.Register<ItemInfo>("ItemInfo");
    types.Register<Key>("Key");
    types.Register<KeyDoor>("KeyDoor");
    types.Register<DoorAnims>("DoorAnims");
    types.Register<KeyHolder>("KeyHolder");
    types.Register<UI_KeyHolder>("UI_KeyHolder");
    types.Register<TopDownWalker>("TopDownWalker");
    types.Register<UI_Inventory>("UI_Inventory");
    types.Register<PlayerInventory>("PlayerInventory");
    // Needs the engine's RenderSystem, so that has to be available before this module is
    // installed.
    art::AddInventoryArt(engine.Get<RenderSystem>().art());
}

}  // namespace ms::inventory
