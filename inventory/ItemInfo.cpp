/*
 * Passes an item's descriptive values to the field visitor under the members' own names.
 */
#include "inventory/ItemInfo.h"

namespace ms::inventory {

void ItemInfo::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("itemName", itemName);
    v.Field("itemDescription", itemDescription);
    v.Field("STR", STR);
    v.Field("DEX", DEX);
    v.Field("CON", CON);
}

}  // namespace ms::inventory
