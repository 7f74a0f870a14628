#include "app/Modules.h"

#include "platform/core/Engine.h"

namespace ms {

void InstallModules(Engine& engine) {
    (void)engine;
    // Each module adds one line here as it lands, in the order its subsystem takes part in the frame.
}

}  // namespace ms
