#pragma once
// Spent shells: a shell spawned at a position flies off in a direction, spinning and slowing down, and
// comes to rest on the ground, where it stays; beyond `maxShells` the oldest shell goes. The scene-wide
// instance (one in the scene's data, else one made on first use) draws every shell as a quad of its mesh
// particle system, under the characters. Scenes seen from the side give `gravity`: their shells then
// fall in an arc without hopping or resting, and fade out over the last third of `lifetime`.

#include <deque>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {

class Engine;

namespace kit {

class MeshParticleSystem;

class ShellSpawner final : public Behaviour {
public:
    int maxShells = 300;
    /// World units per second squared pulling flying shells towards -y; 0 (the default): seen from above.
    float gravity = 0.0f;
    /// Seconds a falling shell is shown (with gravity only); 0 or less: it is never removed.
    float lifetime = 1.2f;

    /// Spawns a shell through the scene's instance.
    static void Spawn(Engine& engine, Vec3 position, Vec3 direction);
    static ShellSpawner& Instance(Engine& engine);

    /// A shell at `position` flying along `direction` (any length; zero: a random direction).
    void SpawnShell(Vec3 position, Vec3 direction);
    int shellCount() const { return static_cast<int>(shells_.size()); }
    int flyingCount() const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

    /// One shell as it flies or lies: its quad in the particle system, where it is, how fast it goes.
    struct Shell {
        int quad;
        Vec3 position;
        Vec3 velocity;
        float rotation;
        float spin;
        float age = 0.0f;
        bool resting = false;
    };
    /// The shells from the oldest to the newest.
    const std::deque<Shell>& shells() const { return shells_; }

private:
    void Draw(const Shell& shell);
    void UpdateFalling(float dt, float drag);

    std::deque<Shell> shells_;
    Ref<MeshParticleSystem> particles_;
    float scale_ = 1.0f;
};

}  // namespace kit
}  // namespace ms
