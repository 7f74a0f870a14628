/*
 * Adds up frame times and destroys the entity once `seconds` is reached.
 */
#include "platform/bodyparts/EffectLifetime.h"

#include "platform/core/Engine.h"

namespace ms {

void EffectLifetime::Update() {
    age_ += engine().time().deltaTime();
    if (age_ >= seconds) entity().Destroy();
}

}  // namespace ms
