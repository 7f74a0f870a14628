#pragma once
// The looks of a door, played by the animation controller on its entity: the boolean "Open" opens and
// closes it, the trigger "OpenFail" plays its refusal.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class Animator;
}

namespace ms::inventory {

class DoorAnims final : public Behaviour {
public:
    void OpenDoor();
    /// Nothing in the game closes a door; this is for buttons and animation events.
    void CloseDoor();
    void PlayOpenFailAnim();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    Ref<Animator> doorAnimator_;
};

}  // namespace ms::inventory
