/*
 * Keeps an ordered list of shared item records and tells listeners after each add or remove.
 * Stacking types are matched by type and have their amounts changed in place, while the others are
 * matched by record. Using an item goes straight to the owner's callback, which must itself remove
 * what it consumes.
 */
#include "inventory/Inventory.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"

namespace ms::inventory {

Inventory::Inventory(UseItemAction useItemAction) : useItemAction_(std::move(useItemAction)) {
    AddItem(MakeItem(ItemType::Sword));
    AddItem(MakeItem(ItemType::HealthPotion));
    AddItem(MakeItem(ItemType::ManaPotion));
}

void Inventory::AddItem(const std::shared_ptr<Item>& item) {
    if (item->IsStackable()) {
        bool found = false;
        for (const auto& entry : itemList_)
            if (entry->itemType == item->itemType) {
                entry->amount = SaturatedAdd(entry->amount, item->amount);  // amounts come from scene data
                found = true;
            }
        // The caller's record becomes the entry, so later additions of this type change the amount
        // the caller sees too.
        if (!found) itemList_.push_back(item);
    } else {
        itemList_.push_back(item);
    }
    OnItemListChanged.Raise(this, {});
}

void Inventory::RemoveItem(const std::shared_ptr<Item>& item) {
    if (item->IsStackable()) {
        // Read once: when `item` is the entry itself, the subtraction below changes it too.
        const ItemType type = item->itemType;
        const int amount = item->amount;
        std::shared_ptr<Item> matched;
        for (const auto& entry : itemList_)
            if (entry->itemType == type) {
                entry->amount = SaturatedSubtract(entry->amount, amount);
                matched = entry;
            }
        // `matched` is a copy of the pointer, not a reference into the vector, so it stays valid
        // while std::erase shifts elements. Taking 3 from a stack of 2 gives -1 and drops the
        // entry.
        if (matched && matched->amount <= 0) std::erase(itemList_, matched);
    } else {
        // Compares pointers, so of two swords only the one handed in goes.
        auto it = std::find(itemList_.begin(), itemList_.end(), item);
        if (it != itemList_.end()) itemList_.erase(it);
    }
    OnItemListChanged.Raise(this, {});
}

void Inventory::RemoveItemAmount(ItemType itemType, int amount) { RemoveItem(MakeItem(itemType, amount)); }

void Inventory::UseItem(const std::shared_ptr<Item>& item) { useItemAction_(item); }

void Inventory::Fields(FieldVisitor& v) {
    size_t count = itemList_.size();
    if (!v.BeginList("itemList", count)) return;
    if (v.IsReading()) {
        // Growing the list leaves null pointers, which must be filled before the loop below
        // dereferences them.
        itemList_.resize(count);
        for (auto& entry : itemList_)
            if (!entry) entry = std::make_shared<Item>();
    }
    for (auto& entry : itemList_) v.Field(std::string_view{}, *entry);
    v.EndList();
}

}  // namespace ms::inventory
