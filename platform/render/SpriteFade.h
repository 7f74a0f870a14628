#pragma once
// A short-lived sprite effect (explosions, flashes): over `duration` seconds of game time the entity grows
// from `scaleFrom` to `scaleTo` times its scale at the start and its sprite fades to `endAlpha`. Then it
// holds; removing the entity is someone else's job.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ms {

class SpriteFade final : public Behaviour {
public:
    float duration = 1.0f;  ///< seconds
    float scaleFrom = 0.6f;
    float scaleTo = 1.3f;
    float endAlpha = 0.0f;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void Apply();

    float age_ = 0.0f;
    Vec3 baseScale_{1, 1, 1};
    float baseAlpha_ = 1.0f;
};

}  // namespace ms
