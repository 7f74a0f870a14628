#pragma once
// A killed character's body flying off: a still copy of its mesh that slides away in a direction, slowing
// down, spinning about its centre and fading, then removes its entity.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms {
class MeshRenderer;
class Scene;
}  // namespace ms

namespace ms {

class FlyingUnitBody final : public Behaviour {
public:
    float speed = 140.0f;     ///< world units per second at the start
    float drag = 2.5f;        ///< the speed falls by this fraction per second, continuously
    float spin = 540.0f;      ///< degrees per second, turning away from the flight
    float lifetime = 1.0f;    ///< seconds until the entity is removed
    float fadeAfter = 0.45f;  ///< seconds before the fade starts
    Vec3 direction{0.0f, -1.0f, 0.0f};

    /// Copies what `source` shows now (its mesh filter's mesh and its material) into a flying body at the
    /// same place: a copy of `bodyTemplate` when given, else a new entity. Returns the flying body.
    static FlyingUnitBody& Spawn(Scene& scene, const Entity* bodyTemplate, const MeshRenderer& source, Vec3 direction);

    void Fields(FieldVisitor& v) override;
    void Update() override;

private:
    float age_ = 0.0f;
};

}  // namespace ms
