// The inventory scenes' data as a player meets it: the scene is loaded, then every item lying about and
// every key is brought to the player, every door visited, and each slot of the inventory used and dropped.

#include <exception>
#include <string>
#include <vector>

#include "fuzz/FuzzShared.h"
#include "fuzz/LoaderTargets.h"
#include "inventory/ItemWorld.h"
#include "inventory/Key.h"
#include "inventory/KeyDoor.h"
#include "inventory/KeyHolder.h"
#include "inventory/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/kit/ClickHandler.h"

namespace ms::fuzz {

namespace {

void Frames(Engine& engine, int count) {
    for (int frame = 0; frame < count; ++frame) engine.RunFrame(1.0f / 60.0f);
}

/// Refs to every T of the scene: pickups and clicks destroy some while they are visited.
template <class T>
std::vector<Ref<T>> Every(Engine& engine) {
    std::vector<Ref<T>> out;
    for (T* found : engine.scene().FindAll<T>()) out.emplace_back(found);
    return out;
}

/// Brings each of `things` to the first of `players` (or sends the player to them) and plays a little.
template <class Thing, class Player>
void Meet(Engine& engine, bool playerMoves) {
    std::vector<Ref<Player>> players = Every<Player>(engine);
    if (players.empty()) return;
    for (const Ref<Thing>& thing : Every<Thing>(engine)) {
        Player* player = players.front().Get();
        Thing* at = thing.Get();
        if (!player || !at) continue;
        if (playerMoves)
            player->transform().SetPosition(at->transform().position());
        else
            at->transform().SetPosition(player->transform().position());
        Frames(engine, 2);
    }
}

}  // namespace

void PlayInventory(std::string_view input) {
    Engine& engine = SharedEngine();
    static const auto file = Scratch("inventory.json");
    if (!WriteScratch(file, input)) return;
    std::string error;
    if (!engine.LoadSceneFile(file, &error)) return;
    Frames(engine, 2);
    Meet<inventory::ItemWorld, inventory::PlayerInventory>(engine, false);
    Meet<inventory::Key, inventory::KeyHolder>(engine, false);
    Meet<inventory::KeyDoor, inventory::KeyHolder>(engine, true);
    // A left click uses a slot's item, a right click drops it back into the world.
    for (PointerButton button : {PointerButton::Left, PointerButton::Right})
        for (const Ref<kit::ClickHandler>& slot : Every<kit::ClickHandler>(engine))
            if (kit::ClickHandler* alive = slot.Get()) {
                try {
                    alive->Click(button);
                } catch (const std::exception&) {
                    // Reported by the dispatcher when a real click runs it; the scene goes on.
                }
                Frames(engine, 1);
            }
    Frames(engine, 2);
}

}  // namespace ms::fuzz
