#pragma once
// Installs the networking module into an engine: the NetSystem subsystem, which polls HTTP transfers once
// per frame.

namespace ms {

class Engine;

void InstallNet(Engine& engine);

}  // namespace ms
