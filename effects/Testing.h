#pragma once
// The full set of shot effects on every shot a gun arm reports through its OnShoot: a camera shake of
// 0.6 for 0.05 s, a weapon tracer from the muzzle to the point shot at, a muzzle flash, and a spent shell
// from the shell port thrown 90 degrees to the left of the shot. The arm declares the event but the match
// never raises it; a scene that wants the effects raises it for its shots.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {
class Object;
namespace match {
class PlayerAimWeapon;
struct OnShootEventArgs;
}  // namespace match

namespace effects {

class Testing final : public Behaviour {
public:
    static constexpr float kShakeIntensity = 0.6f;
    static constexpr float kShakeSeconds = 0.05f;
    static constexpr float kShellTurn = 90.0f;  ///< degrees counter-clockwise from the shot

    Ref<match::PlayerAimWeapon> playerAimWeapon;

    /// The handler of the arm's OnShoot: shake, tracer, flash, shell, in this order.
    void PlayerAimWeapon_OnShoot(Object* sender, const match::OnShootEventArgs& e);

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace effects
}  // namespace ms
