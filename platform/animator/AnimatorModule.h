#pragma once
// Installs the animation controller's component type, "Animator".

namespace ms {

class Engine;

void InstallAnimator(Engine& engine);

}  // namespace ms
