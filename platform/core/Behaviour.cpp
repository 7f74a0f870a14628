/*
 * Hands routines to the scene's scheduler with this behaviour as owner, which lets StopAllRoutines
 * select them.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ms {

void Behaviour::StartRoutine(Routine routine) { scene().routines().Start(*this, std::move(routine)); }

void Behaviour::StopAllRoutines() { scene().routines().StopAll(*this); }

}  // namespace ms
