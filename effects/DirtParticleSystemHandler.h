#pragma once
// Puffs of dirt drawn as quads of the mesh particle system on the same entity: each puff flies off along
// its direction at 20-30 units/s, loses 3.5 times its speed per second and plays frames 0 to 7 of the
// system's table at 0.1 s each (the table needs a ninth, never-seen entry, index 8), then goes. Behaviours
// reach the handler through Instance(), the most recently created one that still exists.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {
namespace kit {
class MeshParticleSystem;
}

namespace effects {

class DirtParticleSystemHandler final : public Behaviour {
public:
    /// One puff.
    struct Single {
        Ref<kit::MeshParticleSystem> meshParticleSystem;
        Vec3 position{};
        Vec3 direction{};  ///< its length scales the speed
        int quadIndex = -1;
        Vec3 quadSize{2.5f, 2.5f, 0.0f};
        float moveSpeed = 0.0f;  ///< world units per second
        int uvIndex = 0;
        float uvIndexTimer = 0.0f;
        float uvIndexTimerMax = 0.1f;

        void Fields(FieldVisitor& v);
    };

    static constexpr int kLastFrame = 7;
    static constexpr float kSpeedDecay = -3.5f;
    static constexpr float kStopSpeed = 0.1f;

    Ref<kit::MeshParticleSystem> meshParticleSystem;
    std::vector<Single> singleList;

    /// The most recently created handler that still exists, or nullptr.
    static DirtParticleSystemHandler* Instance();

    /// One puff at `position` flying along `direction`.
    void SpawnDirt(Vec3 position, Vec3 direction);

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    static Ref<DirtParticleSystemHandler>& instance();
};

}  // namespace effects
}  // namespace ms
