#pragma once
/// Sends a click-to-move walker to stand `spacing` world units beside each
/// point clicked with the left mouse button (on the side it comes from) instead
/// of on it, so that it never stands in the spot of the character sent to the
/// point itself. It steers through SetTargetPosition after every frame's
/// Update, so it always has the last word over the walker's own click of that
/// frame.

#include "platform/core/Behaviour.h"

namespace ms::characters {

class PlayerPositionMovement;

class EscortTarget final : public Behaviour {
public:
    Ref<PlayerPositionMovement> walker;
    Ref<Transform> leader;  ///< the character the walker keeps beside at the start
    float spacing = 10.0f;

    /// The point beside `point` on the walker's side of it, at z = 0.
    Vec3 Beside(Vec3 point) const;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace ms::characters
