#pragma once
// The MeshParticles scene's walker: while its aiming character walks it kicks up a puff of dirt behind
// its feet every `dirtPeriod` seconds and leaves a footprint every `footprintSpacing` units, left and right
// foot in turn, through the scene's dirt and footprint handlers; every shot of the character is drawn with
// a weapon tracer and a muzzle flash (its shells come from the scene's MeshParticleSystem_Testing).

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms::characters {
class CharacterAim_Base;
}

namespace ms::effects {

class MeshParticlesDemo final : public Behaviour {
public:
    Ref<characters::CharacterAim_Base> character;
    float footprintSpacing = 7.0f;  ///< world units walked between two footprints
    float footOffset = 1.6f;        ///< world units from the walking line to each foot
    float dirtPeriod = 0.12f;       ///< seconds between two puffs while walking
    int footprints = 0;
    int puffs = 0;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    Vec3 lastPosition_{};
    float walked_ = 0.0f;
    float dirtTimer_ = 0.0f;
    bool leftFoot_ = true;
};

}  // namespace ms::effects
