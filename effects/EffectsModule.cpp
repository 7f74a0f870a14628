/*
 * Makes the effect behaviours creatable by name through the engine's type registry and hands their
 * art to the render system's library. The engine must already hold its RenderSystem when this
 * runs.
 */
#include "effects/EffectsModule.h"

#include "effects/DirtParticleSystemHandler.h"
#include "effects/EffectsArt.h"
#include "effects/FootprintParticleSystemHandler.h"
#include "effects/MeshParticleSystem_Testing.h"
#include "effects/MeshParticlesDemo.h"
#include "effects/SetSpriteSorting.h"
#include "effects/ShootEventRelay.h"
#include "effects/Testing.h"
#include "effects/WeaponTracer.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms::effects {

void InstallEffects(Engine& engine) {
    TypeRegistry& types = engine.types();
    // The strings are the keys that data refers to, independent of the class names, so renaming a
    // class must leave its string unchanged.
    types.Register<WeaponTracer>("WeaponTracer");
    types.Register<DirtParticleSystemHandler>("DirtParticleSystemHandler");
    types.Register<FootprintParticleSystemHandler>("FootprintParticleSystemHandler");
    types.Register<MeshParticleSystem_Testing>("MeshParticleSystem_Testing");
    types.Register<SetSpriteSorting>("SetSpriteSorting");
    types.Register<Testing>("Testing");
    types.Register<ShootEventRelay>("ShootEventRelay");
    types.Register<MeshParticlesDemo>("MeshParticlesDemo");
    AddEffectsArt(engine.Get<RenderSystem>().art());
}

}  // namespace ms::effects
