#pragma once
// A description of an item for windows and tooltips to read: its sprite, name, description and three
// attribute values. All of it is scene data; nothing changes it at run time.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Sprite.h"

namespace ms::inventory {

class ItemInfo final : public Behaviour {
public:
    Asset<Sprite> sprite;
    std::string itemName;
    std::string itemDescription;
    int STR = 0;
    int DEX = 0;
    int CON = 0;

    void Fields(FieldVisitor& v) override;
};

}  // namespace ms::inventory
