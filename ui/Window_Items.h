#pragma once
// The item window: six buttons "itemBtn_1" to "itemBtn_6", each with an ItemInfo, looked up before the
// first frame. Each button then shows its item: the sprite in its child "Icon" (when it has one) and the
// name, description and attributes as its tooltip.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

namespace inventory {
class ItemInfo;
}

class Window_Items final : public Behaviour {
public:
    static constexpr int kItemButtons = 6;

    /// The tooltip of an item: its name, its description and "STR 1   DEX 2   CON 3", one to a line.
    static std::string ItemTooltipText(const inventory::ItemInfo& info);

    void Fields(FieldVisitor& v) override;
    void Start() override;

private:
    std::vector<Ref<inventory::ItemInfo>> itemInfos_;
};

}  // namespace ms
