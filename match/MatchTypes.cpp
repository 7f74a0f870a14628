#include "match/MatchTypes.h"

#include "match/AdShower.h"
#include "match/AimStyleScript.h"
#include "match/AutoDestroy.h"
#include "match/ExplosionScript.h"
#include "match/Reset.h"
#include "match/ScoreManager.h"
#include "platform/core/Engine.h"

namespace ms::match {

void RegisterMatchTypes(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.Register<AdShower>("AdShower");
    types.Register<AimStyleScript>("AimStyleScript");
    types.Register<AutoDestroy>("AutoDestroy");
    types.Register<ExplosionScript>("ExplosionScript");
    types.Register<Reset>("Reset");
    types.Register<ScoreManager>("ScoreManager");
}

}  // namespace ms::match
