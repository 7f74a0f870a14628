/*
 * Registers Animator under the type name "Animator" with the engine.
 */
#include "platform/animator/AnimatorModule.h"

#include "platform/animator/Animator.h"
#include "platform/core/Engine.h"

namespace ms {

void InstallAnimator(Engine& engine) { engine.types().Register<Animator>("Animator"); }

}  // namespace ms
