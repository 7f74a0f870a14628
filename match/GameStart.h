#pragma once
// Holds the match back during the intro: before its first frame it disables the marine controller, both
// gun arms, the guns and the spawner, and hides the arrow and control panels. EnemyStartGame undoes it.

#include "platform/core/Behaviour.h"

namespace ms {
class Canvas;
}

namespace ms::match {

class Move;
class PlayerAimWeapon;
class ShootingScript;
class Spawner;

class GameStart : public Behaviour {
public:
    Ref<Move> move;
    Ref<Spawner> spawner;
    Ref<PlayerAimWeapon> playerAimWeaponRight;
    Ref<PlayerAimWeapon> playerAimWeaponLeft;
    Ref<ShootingScript> shootingScript;
    Ref<Canvas> arrowCanvas;   ///< the panel of the off-screen arrows
    Ref<Canvas> buttonCanvas;  ///< the panel of the on-screen controls

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace ms::match
