#pragma once
// A marker placed in a scene: when created it spawns an item entity showing its `item` where it stands,
// then removes itself. ItemAssets must be created before it.

#include <memory>

#include "inventory/Item.h"
#include "platform/core/Behaviour.h"

namespace ms::inventory {

class ItemWorldSpawner final : public Behaviour {
public:
    std::shared_ptr<Item> item = std::make_shared<Item>();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
};

}  // namespace ms::inventory
