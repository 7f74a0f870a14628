#pragma once
// The player controller of a CharacterLookAt_Base: it can store a point to look at (the mouse's, or one
// given). Its frame step and its movement are empty: it moves and animates nothing by itself.

#include "characters/CharacterLookAt_Base.h"
#include "platform/core/Behaviour.h"

namespace ms::characters {

class PlayerLookAt : public Behaviour {
public:
    Ref<CharacterLookAt_Base> playerBase;
    /// The stored look-at point; starts at zero.
    Vec3 lookAtPosition;

    /// Stores the point on z = 0 under the mouse.
    void HandleLookAtMouse();
    void SetLookAtPosition(Vec3 position) { lookAtPosition = position; }
    void HandleMovement() {}
    Vec3 GetPosition() const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override {}
};

}  // namespace ms::characters
