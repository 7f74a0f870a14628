#include "inventory/Inventory.h"

#include <algorithm>
#include <limits>

#include "platform/core/FieldVisitor.h"

namespace ms::inventory {

namespace {
/// Amounts come from scene data: a stack stops at the largest (or smallest) int instead of wrapping.
int Stacked(long long amount) {
    return static_cast<int>(
        std::clamp<long long>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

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
                entry->amount = Stacked(static_cast<long long>(entry->amount) + item->amount);
                found = true;
            }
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
                entry->amount = Stacked(static_cast<long long>(entry->amount) - amount);
                matched = entry;
            }
        if (matched && matched->amount <= 0) std::erase(itemList_, matched);
    } else {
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
        itemList_.resize(count);
        for (auto& entry : itemList_)
            if (!entry) entry = std::make_shared<Item>();
    }
    for (auto& entry : itemList_) v.Field(std::string_view{}, *entry);
    v.EndList();
}

}  // namespace ms::inventory
