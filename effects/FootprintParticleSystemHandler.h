#pragma once
// Footprints that stay: each is a 3 x 3 quad of the mesh particle system on the same entity, turned to
// face its walking direction. They are never removed; once the system holds its 15000 quads, further
// footprints are silently dropped. Behaviours reach the handler through Instance(), the most recently
// created one that still exists.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {
namespace kit {
class MeshParticleSystem;
}

namespace effects {

class FootprintParticleSystemHandler final : public Behaviour {
public:
    static constexpr Vec3 kSize{3.0f, 3.0f, 0.0f};

    Ref<kit::MeshParticleSystem> meshParticleSystem;

    /// The most recently created handler that still exists, or nullptr.
    static FootprintParticleSystemHandler* Instance();

    /// One footprint at `position` facing `direction` (the picture's bottom points along it).
    void SpawnFootprint(Vec3 position, Vec3 direction);

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    static Ref<FootprintParticleSystemHandler>& instance();
};

}  // namespace effects
}  // namespace ms
