/*
 * Derives the walking effects from how far the character moved since the previous Update, not from
 * input. Start takes the first position and subscribes to shots; Update then spends elapsed time
 * on dirt and covered distance on footprints. Both counters rise only when the matching handler
 * exists.
 */
#include "effects/MeshParticlesDemo.h"

#include "characters/CharacterAim_Base.h"
#include "effects/DirtParticleSystemHandler.h"
#include "effects/FootprintParticleSystemHandler.h"
#include "effects/WeaponTracer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MuzzleFlash.h"

namespace ms::effects {

void MeshParticlesDemo::Fields(FieldVisitor& v) {
    v.Field("character", character);
    v.Field("footprintSpacing", footprintSpacing);
    v.Field("footOffset", footOffset);
    v.Field("dirtPeriod", dirtPeriod);
    v.Field("footprints", footprints);
    v.Field("puffs", puffs);
}

void MeshParticlesDemo::Start() {
    // Without this the first Update would count the distance from the origin as a step.
    lastPosition_ = character->GetPosition();
    character->OnShoot.Subscribe(
        *this, [this](characters::CharacterAim_Base*, const characters::CharacterAim_Base::OnShootEventArgs& e) {
            WeaponTracer::Create(e.gunEndPointPosition, e.shootPosition);
            kit::MuzzleFlash::Show(engine(), e.gunEndPointPosition, e.shootPosition - e.gunEndPointPosition);
        });
}

void MeshParticlesDemo::Update() {
    const Vec3 position = character->GetPosition();
    const Vec3 step = position - lastPosition_;
    lastPosition_ = position;
    const float length = step.Length();
    if (length <= 0.0f) {
        dirtTimer_ = 0.0f;  // the first puff comes as soon as it walks again
        return;
    }
    const Vec3 dir = step * (1.0f / length);
    dirtTimer_ -= engine().time().deltaTime();
    if (dirtTimer_ <= 0.0f) {
        dirtTimer_ += dirtPeriod;
        // After a frame longer than the period the backlog is dropped: with 0.12 and a 0.3 s frame
        // the timer goes from 0 to -0.3, then to -0.18, and is reset to 0.12, for one puff.
        if (dirtTimer_ <= 0.0f) dirtTimer_ = dirtPeriod;
        // Thrown back and a little to one side, slower than the puff's own speed (the direction scales it).
        const float spread = engine().random().Range(-35.0f, 35.0f);
        if (DirtParticleSystemHandler* dirt = DirtParticleSystemHandler::Instance()) {
            dirt->SpawnDirt(position, kit::RotateAboutZ(dir * -0.6f, spread));
            ++puffs;
        }
    }
    walked_ += length;
    if (walked_ >= footprintSpacing) {
        // The remainder carries over, so the spacing stays even: 7.5 walked leaves 0.5. At most
        // one print is made per frame.
        walked_ -= footprintSpacing;
        const Vec3 side = kit::RotateAboutZ(dir, leftFoot_ ? 90.0f : -90.0f) * footOffset;
        leftFoot_ = !leftFoot_;
        if (FootprintParticleSystemHandler* prints = FootprintParticleSystemHandler::Instance()) {
            prints->SpawnFootprint(position + side, dir);
            ++footprints;
        }
    }
}

}  // namespace ms::effects
