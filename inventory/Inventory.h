#pragma once
// A list of item stacks in the order they came. Stacking types merge into their one entry; swords and
// medkits are an entry each. Every add and remove raises OnItemListChanged, even one that changed
// nothing. A plain record owned by whoever creates it; it starts with a sword and one of each potion.

#include <functional>
#include <memory>
#include <vector>

#include "inventory/Item.h"
#include "platform/core/Event.h"

namespace ms::inventory {

class Inventory {
public:
    using ChangedEvent = Event<NoArgs, Inventory>;
    using UseItemAction = std::function<void(const std::shared_ptr<Item>&)>;

    ChangedEvent OnItemListChanged{"OnItemListChanged"};

    /// Keeps `useItemAction` and adds Sword, HealthPotion and ManaPotion, one of each, in that order.
    explicit Inventory(UseItemAction useItemAction);
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    /// A stacking type adds its amount to every entry of its type, or is appended itself when there is
    /// none; any other type is appended.
    void AddItem(const std::shared_ptr<Item>& item);
    /// A stacking type takes its amount off its entry and removes the entry at 0 or below; any other
    /// type removes the entry that is this very record. Absent ones change nothing.
    void RemoveItem(const std::shared_ptr<Item>& item);
    /// RemoveItem with a new record of `itemType` and `amount` (which never matches a sword or medkit).
    void RemoveItemAmount(ItemType itemType, int amount);
    /// Hands `item` to the use callback; the list is left to it.
    void UseItem(const std::shared_ptr<Item>& item);
    /// The live list.
    const std::vector<std::shared_ptr<Item>>& GetItemList() const { return itemList_; }

    /// Visits the list as "itemList" (for the owner's dump).
    void Fields(FieldVisitor& v);

private:
    std::vector<std::shared_ptr<Item>> itemList_;
    UseItemAction useItemAction_;
};

}  // namespace ms::inventory
