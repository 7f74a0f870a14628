#pragma once
// The match's behaviours and panels that are held back while the intro plays and released after it:
// the marine controller, the spawner, both gun arms, the guns, and the arrow and control panels.
// GameStart and EnemyStartGame both name them.

#include "platform/core/Ref.h"

namespace ms {
class Canvas;
class FieldVisitor;
}  // namespace ms

namespace ms::match {

class Move;
class PlayerAimWeapon;
class ShootingScript;
class Spawner;

struct MatchParts {
    Ref<Move> move;
    Ref<Spawner> spawner;
    Ref<PlayerAimWeapon> playerAimWeaponRight;
    Ref<PlayerAimWeapon> playerAimWeaponLeft;
    Ref<ShootingScript> shootingScript;
    Ref<Canvas> arrowCanvas;   ///< the panel of the off-screen arrows
    Ref<Canvas> buttonCanvas;  ///< the panel of the on-screen controls

    /// Visits the parts under their own names, beside the owner's other fields.
    void Fields(FieldVisitor& v);
    /// Enables (or disables) the behaviours, then shows (or hides) the panels.
    void SetRunning(bool running);
};

}  // namespace ms::match
