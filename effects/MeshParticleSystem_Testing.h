#pragma once
// Throws a spent shell on every shot of an aiming character, through the scene's shell spawner: from 8
// units behind the muzzle, turned 85-95 degrees from the shot, counter-clockwise for shots towards +x and
// clockwise for shots towards -x, so that a shot to either side throws its shell upward.

#include "characters/CharacterAim_Base.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms::effects {

class MeshParticleSystem_Testing final : public Behaviour {
public:
    static constexpr float kBehindMuzzle = 8.0f;
    static constexpr float kTurnMin = 85.0f, kTurnMax = 95.0f;

    /// Where a shell of the shot from `gunEndPointPosition` at `shootPosition` starts and which way it
    /// flies, for a turn of `turnDegrees` (negated for a shot towards -x).
    struct ShellThrow {
        Vec3 position;
        Vec3 direction;
    };
    static ShellThrow ShellOf(Vec3 gunEndPointPosition, Vec3 shootPosition, float turnDegrees);

    /// The aiming character whose shots it follows.
    Ref<characters::CharacterAim_Base> characterAimHandler;

    /// The handler of the character's OnShoot: one shell per shot.
    void CharacterAimHandler_OnShoot(characters::CharacterAim_Base* sender,
                                     const characters::CharacterAim_Base::OnShootEventArgs& e);

    /// Throws the shell of one shot, with a turn drawn from 85 to 95 degrees.
    void ThrowShell(Vec3 gunEndPointPosition, Vec3 shootPosition);

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace ms::effects
