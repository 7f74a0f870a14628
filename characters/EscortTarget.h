#pragma once
/// Sends a click-to-move walker to stand `spacing` world units beside each
/// point clicked with the left mouse button (on the side it comes from) instead
/// of on it, so that it never stands in the spot of the character sent to the
/// point itself. It steers through SetTargetPosition after every frame's
/// Update, so it always has the last word over the walker's own click of that
/// frame. With a `marker`, the point is where the marker drew the click (kept
/// on the ground the walkers may stand on), and the `leaderWalker`, when set,
/// is sent there too.

#include "platform/core/Behaviour.h"

namespace ms::characters {

class CharacterPositionMovementHandler;
class ClickMarker;
class PlayerPositionMovement;

class EscortTarget final : public Behaviour {
public:
    Ref<PlayerPositionMovement> walker;
    Ref<Transform> leader;  ///< the character the walker keeps beside at the start
    float spacing = 10.0f;
    Ref<ClickMarker> marker;                             ///< optional: where the click was drawn
    Ref<CharacterPositionMovementHandler> leaderWalker;  ///< optional: sent to the marked point

    /// The point beside `point` on the walker's side of it, at z = 0; the
    /// other side when that one is off the marker's ground.
    Vec3 Beside(Vec3 point) const;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace ms::characters
