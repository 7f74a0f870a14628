#pragma once
// Walks a body-part player seen from above with W, A, S, D or the arrow keys: it sets the velocity of
// its dynamic 2D body every physics step, so walls and closed doors stop it, and has the Player_Base on
// the same entity play the walk or idle animation in the direction it goes.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace ms::inventory {

class TopDownWalker final : public Behaviour {
public:
    float speed = 30.0f;  ///< world units a second

    /// The direction the keys ask for this frame (unit length or zero).
    Vec3 moveDir() const { return moveDir_; }

    void Fields(FieldVisitor& v) override;
    void Update() override;
    void FixedUpdate() override;

private:
    Vec3 moveDir_{};
};

}  // namespace ms::inventory
