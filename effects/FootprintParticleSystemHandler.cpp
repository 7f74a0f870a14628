/*
 * Turns a walking direction into a rotated quad in the entity's mesh particle system. OnCreate
 * must come before SpawnFootprint, as it fetches that system and publishes this handler for
 * Instance().
 */
#include "effects/FootprintParticleSystemHandler.h"

#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MeshParticleSystem.h"

namespace ms::effects {

Ref<FootprintParticleSystemHandler>& FootprintParticleSystemHandler::instance() {
    static Ref<FootprintParticleSystemHandler> current;
    return current;
}

FootprintParticleSystemHandler* FootprintParticleSystemHandler::Instance() { return instance().Get(); }

void FootprintParticleSystemHandler::OnCreate() {
    instance() = this;
    meshParticleSystem = GetComponent<kit::MeshParticleSystem>();
}

void FootprintParticleSystemHandler::SpawnFootprint(Vec3 position, Vec3 direction) {
    // Walking towards +x gives angle 0 and a quad turned 90 degrees, which swings the picture's
    // bottom from -y to +x.
    const float angle = kit::AngleOfVector(direction);
    // A full system drops the add by itself: the 15000-quad capacity is the limit on footprints.
    meshParticleSystem->AddQuad(position, angle + 90.0f, kSize, false, 0);
}

void FootprintParticleSystemHandler::Fields(FieldVisitor& v) {
    // Derived state, so it is written out but not read back.
    if (!v.IsReading()) {
        bool isInstance = instance().Get() == this;
        v.Field("Instance", isInstance);
    }
    v.Field("meshParticleSystem", meshParticleSystem);
}

}  // namespace ms::effects
