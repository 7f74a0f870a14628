// 15 000 particles moving every frame, each iteration one whole headless engine frame (updates,
// visibility, no drawing): (a) the kit's mesh particle system, every particle a quad of one mesh updated
// by index; (b) one entity per particle with a sprite renderer, moved through its transform by one loop;
// (c) the same entities each moved by a behaviour of its own. The particles follow the same paths.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/BenchEngine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/kit/MeshParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace ms {
namespace {

constexpr int kParticles = kit::MeshParticleSystem::kMaxQuads;

std::unique_ptr<Engine> MakeEngine() {
    return bench::EngineWithCamera([](Camera& camera) { camera.orthographicSize = 45; });
}

/// Particles spread over the view, each drifting at its own velocity and bouncing off the view's edges,
/// and spinning: the same cheap motion for both ways, so the difference is the drawing side's cost.
struct Motion {
    std::vector<Vec3> position, velocity;
    float angle = 0.0f;

    Motion() {
        for (int i = 0; i < kParticles; ++i) {
            float fi = static_cast<float>(i);
            position.push_back({std::fmod(fi * 0.731f, 150.0f) - 75.0f, std::fmod(fi * 0.377f, 84.0f) - 42.0f, 0});
            velocity.push_back({std::cos(fi) * 20.0f, std::sin(fi) * 20.0f, 0});
        }
    }
    /// Each particle turns at the same speed from its own starting angle.
    float AngleOf(int i) const { return angle + static_cast<float>(i % 360); }
    void Step(float dt) {
        angle = std::fmod(angle + 90.0f * dt, 360.0f);
        for (int i = 0; i < kParticles; ++i) {
            Vec3& p = position[static_cast<size_t>(i)];
            Vec3& v = velocity[static_cast<size_t>(i)];
            p += v * dt;
            if (std::abs(p.x) > 75.0f) v.x = -v.x;
            if (std::abs(p.y) > 42.0f) v.y = -v.y;
        }
    }
};

void BM_MeshParticleSystem15000Quads(benchmark::State& state) {
    auto engine = MakeEngine();
    Entity& e = engine->scene().CreateEntity("Particles");
    auto& system = e.AddComponent<kit::MeshParticleSystem>();
    e.GetComponent<MeshRenderer>()->SetSharedMaterial(engine->assets().Get<Material>("art/gallery/marker"));
    system.frames = {{{0, 0}, {16, 16}}, {{16, 0}, {16, 16}}};
    Motion motion;
    std::vector<int> quads;
    for (int i = 0; i < kParticles; ++i)
        quads.push_back(system.AddQuad(motion.position[static_cast<size_t>(i)], 0, {1, 1, 0}, false, i % 2));
    for (auto _ : state) {
        motion.Step(1.0f / 60.0f);
        for (int i = 0; i < kParticles; ++i)
            system.UpdateQuad(quads[static_cast<size_t>(i)], motion.position[static_cast<size_t>(i)], motion.AngleOf(i),
                              {1, 1, 0}, false, i % 2);
        engine->RunFrame(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(e.GetComponent<MeshRenderer>()->IsVisible());
    state.counters["quads"] = system.quadCount();
}
BENCHMARK(BM_MeshParticleSystem15000Quads)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EntityPerParticle15000SpriteRenderers(benchmark::State& state) {
    auto engine = MakeEngine();
    auto sprite = engine->Get<RenderSystem>().art().GetSprite("art/gallery/marker");
    Motion motion;
    std::vector<Transform*> particles;
    for (int i = 0; i < kParticles; ++i) {
        Entity& p = engine->scene().CreateEntity("Particle");
        p.transform().SetPosition(motion.position[static_cast<size_t>(i)]);
        p.AddComponent<SpriteRenderer>().SetSprite(sprite);
        particles.push_back(&p.transform());
    }
    for (auto _ : state) {
        motion.Step(1.0f / 60.0f);
        for (int i = 0; i < kParticles; ++i) {
            Transform& p = *particles[static_cast<size_t>(i)];
            p.SetPosition(motion.position[static_cast<size_t>(i)]);
            p.SetLocalEulerAngles({0, 0, motion.AngleOf(i)});
        }
        engine->RunFrame(1.0f / 60.0f);
    }
    state.counters["entities"] = static_cast<double>(engine->scene().entityCount());
}
BENCHMARK(BM_EntityPerParticle15000SpriteRenderers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// What a particle made as an entity usually carries: its own behaviour that moves it every frame.
class Drifter final : public Behaviour {
public:
    Vec3 velocity;
    void Update() override {
        const float dt = engine().time().deltaTime();
        Vec3 p = transform().position() + velocity * dt;
        if (std::abs(p.x) > 75.0f) velocity.x = -velocity.x;
        if (std::abs(p.y) > 42.0f) velocity.y = -velocity.y;
        transform().SetPosition(p);
        Vec3 e = transform().localEulerAngles();
        transform().SetLocalEulerAngles({0, 0, std::fmod(e.z + 90.0f * dt, 360.0f)});
    }
};

void BM_EntityPerParticleWithItsOwnBehaviour(benchmark::State& state) {
    auto engine = MakeEngine();
    auto sprite = engine->Get<RenderSystem>().art().GetSprite("art/gallery/marker");
    Motion motion;
    for (int i = 0; i < kParticles; ++i) {
        Entity& p = engine->scene().CreateEntity("Particle");
        p.transform().SetPosition(motion.position[static_cast<size_t>(i)]);
        p.AddComponent<SpriteRenderer>().SetSprite(sprite);
        p.transform().SetLocalEulerAngles({0, 0, motion.AngleOf(i)});
        p.AddComponent<Drifter>().velocity = motion.velocity[static_cast<size_t>(i)];
    }
    engine->RunFrame(1.0f / 60.0f);  // their first frame starts them
    for (auto _ : state) engine->RunFrame(1.0f / 60.0f);
    state.counters["behaviours"] = static_cast<double>(engine->scene().behaviourCount());
}
BENCHMARK(BM_EntityPerParticleWithItsOwnBehaviour)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace ms
