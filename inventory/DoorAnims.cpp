/*
 * Turns door requests into parameters of the Animator found on the door's own entity.
 */
#include "inventory/DoorAnims.h"

#include "platform/animator/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::inventory {

void DoorAnims::OpenDoor() { doorAnimator_->SetBool("Open", true); }
void DoorAnims::CloseDoor() { doorAnimator_->SetBool("Open", false); }
void DoorAnims::PlayOpenFailAnim() { doorAnimator_->SetTrigger("OpenFail"); }

void DoorAnims::Fields(FieldVisitor& v) { v.Field("doorAnimator", doorAnimator_); }

// Replaces any earlier reference with the entity's own Animator, which the three calls above go
// through.
void DoorAnims::OnCreate() { doorAnimator_ = GetComponent<Animator>(); }

}  // namespace ms::inventory
