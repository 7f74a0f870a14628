/*
 * Finds the numbered item buttons among its direct children, then gives each its icon and a
 * tooltip built from its ItemInfo. Finding them all comes first, so a missing button throws before
 * any icon or tooltip is set.
 */
#include "ui/Window_Items.h"

#include "inventory/ItemInfo.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/UiImage.h"
#include "ui/Tooltip.h"

namespace ms {

std::string Window_Items::ItemTooltipText(const inventory::ItemInfo& info) {
    return info.itemName + "\n" + info.itemDescription + "\nSTR " + std::to_string(info.STR) + "   DEX " +
           std::to_string(info.DEX) + "   CON " + std::to_string(info.CON);
}

void Window_Items::Start() {
    itemInfos_.clear();
    for (int i = 1; i <= kItemButtons; ++i) {
        const std::string name = "itemBtn_" + std::to_string(i);
        Transform* button = nullptr;
        // There is no early exit, so of several children with the same name the last one wins.
        for (Transform* child : transform().children())
            if (child->entity().name == name) button = child;
        if (!button)
            throw MissingReference("Window_Items on \"" + entity().Path() + "\" has no child \"" + name + "\"");
        auto& info = button->entity().Require<inventory::ItemInfo>();
        itemInfos_.emplace_back(info);
    }
    // The descriptions are only looked up by the rules; showing them is what makes the window useful.
    for (const Ref<inventory::ItemInfo>& ref : itemInfos_) {
        inventory::ItemInfo& info = *ref;
        if (Transform* icon = info.transform().Find("Icon"))
            if (auto* image = icon->entity().GetComponent<UiImage>(); image && info.sprite.ptr)
                image->SetSprite(info.sprite.ptr);
        // The text is built once here, so later changes to the item do not reach its tooltip.
        Tooltip::AddTooltip(info.transform(), ItemTooltipText(info));
    }
}

void Window_Items::Fields(FieldVisitor& v) {
    // Written out but not read back, because Start rebuilds the list from the children.
    if (!v.IsReading()) v.Field("itemInfos", itemInfos_);
}

}  // namespace ms
