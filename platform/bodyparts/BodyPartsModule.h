#pragma once
// Installs the body-part kit: its subsystem, the loader of its animation data and its component types.

namespace ms {
class Engine;
}

namespace ms {

void InstallBodyParts(Engine& engine);

}  // namespace ms
