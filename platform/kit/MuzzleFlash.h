#pragma once
// A muzzle flash: a white-hot star shown at a position for `duration` game seconds, swelling and fading;
// then its entity removes itself. Without a direction it is turned at random, so shots look different.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ms {

class Engine;
class Entity;

namespace kit {

class MuzzleFlash final : public Behaviour {
public:
    float duration = 0.06f;

    static Entity& Show(Engine& engine, Vec3 position);
    /// The flash turned to fire along `direction`.
    static Entity& Show(Engine& engine, Vec3 position, Vec3 direction);

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    static Entity& Make(Engine& engine, Vec3 position, float angle);
    void Apply();

    float age_ = 0.0f;
    Vec3 baseScale_{1, 1, 1};
};

}  // namespace kit
}  // namespace ms
