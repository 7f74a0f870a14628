/*
 * Adds a NetSystem to the engine it is given.
 */
#include "platform/net/NetModule.h"

#include "platform/core/Engine.h"
#include "platform/net/NetSystem.h"

namespace ms {

void InstallNet(Engine& engine) { engine.AddSubsystem<NetSystem>(); }

}  // namespace ms
