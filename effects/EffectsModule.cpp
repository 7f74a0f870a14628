#include "effects/EffectsModule.h"

#include "effects/EffectsArt.h"
#include "effects/WeaponTracer.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms::effects {

void InstallEffects(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.Register<WeaponTracer>("WeaponTracer");
    AddEffectsArt(engine.Get<RenderSystem>().art());
}

}  // namespace ms::effects
