/*
 * Passes a door's two outcomes on to the DoorAnims on its own entity; comparing key colours is
 * left to the caller.
 */
#include "inventory/KeyDoor.h"

#include "inventory/DoorAnims.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::inventory {

void KeyDoor::OpenDoor() { doorAnims_->OpenDoor(); }
void KeyDoor::PlayOpenFailAnim() { doorAnims_->PlayOpenFailAnim(); }

void KeyDoor::Fields(FieldVisitor& v) {
    v.Field("keyType", keyType);
    v.Field("doorAnims", doorAnims_);
}

void KeyDoor::OnCreate() { doorAnims_ = GetComponent<DoorAnims>(); }

}  // namespace ms::inventory
