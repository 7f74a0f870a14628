#include "characters/CharacterTypes.h"

#include "characters/HealthBarCut.h"
#include "characters/HealthBarCutFallDown.h"
#include "platform/core/Engine.h"

namespace ms::characters {

void InstallCharacters(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.Register<HealthBarCut>("HealthBarCut");
    types.Register<HealthBarCutFallDown>("HealthBarCutFallDown");
}

}  // namespace ms::characters
