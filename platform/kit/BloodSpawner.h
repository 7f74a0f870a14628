#pragma once
// Blood: a burst at a position sprays drops along a direction (within 35 degrees of it), which fly, slow
// down and land as splats around a splat at the spot itself; splats lie for `splatSeconds`, then fade
// out over `fadeSeconds` and are gone. At most `maxDrops` drops and splats at once (the oldest go first).
// The scene-wide instance draws them all as quads of its mesh particle system, under the characters.

#include <deque>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {

class Engine;

namespace kit {

class MeshParticleSystem;

class BloodSpawner final : public Behaviour {
public:
    int dropsPerBurst = 12;
    int maxDrops = 2000;
    float splatSeconds = 6.0f;
    float fadeSeconds = 2.0f;

    /// Sprays blood through the scene's instance.
    static void Spawn(Engine& engine, Vec3 position, Vec3 direction);
    static BloodSpawner& Instance(Engine& engine);

    /// A burst at `position` along `direction` (any length; zero: all around).
    void SpawnBlood(Vec3 position, Vec3 direction);
    int dropCount() const { return static_cast<int>(drops_.size()); }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    struct Drop {
        int quad;
        Vec3 position;
        Vec3 velocity;
        float size;
        float shade;
        float rotation = 0.0f;
        bool landed = false;
        float landedFor = 0.0f;
        int frame = 0;
    };
    void Land(Drop& drop);
    void Draw(const Drop& drop);
    void Trim();

    std::deque<Drop> drops_;
    Ref<MeshParticleSystem> particles_;
    float scale_ = 1.0f;
};

}  // namespace kit
}  // namespace ms
