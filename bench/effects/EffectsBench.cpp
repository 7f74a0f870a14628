// The mesh particle handlers at the sizes a scene reaches, each iteration one whole headless engine frame
// (updates, visibility, no drawing): (a) a steady stream of dirt, 40 puffs a frame, which keeps about 1900
// puffs alive and removes the 40 oldest, finished, from the front of the list every frame; (b) a full footprint
// system of 15000 quads, asked for one more footprint a frame (dropped).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/BenchEngine.h"
#include "effects/DirtParticleSystemHandler.h"
#include "effects/FootprintParticleSystemHandler.h"
#include "platform/core/Engine.h"
#include "platform/kit/KitModule.h"
#include "platform/kit/MeshParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"

namespace ms {
namespace {

std::unique_ptr<Engine> MakeEngine() {
    return bench::EngineWithCamera([](Camera& camera) { camera.orthographicSize = 45; }, InstallKit);
}

/// A mesh particle system of `frames` 64-pixel frames and the handler T beside it.
template <class T>
T& Handler(Engine& engine, int frames) {
    Entity& e = engine.scene().CreateEntity("Particles");
    auto& system = e.AddComponent<kit::MeshParticleSystem>();
    for (int i = 0; i < frames; ++i) system.frames.push_back({{64.0f * static_cast<float>(i), 0}, {64, 64}});
    return e.AddComponent<T>();
}

void BM_DirtStream40PuffsAFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    auto& dirt = Handler<effects::DirtParticleSystemHandler>(*engine, 9);
    int n = 0;
    auto spawn = [&] {
        for (int i = 0; i < 40; ++i, ++n)
            dirt.SpawnDirt({static_cast<float>(n % 150) - 75.0f, static_cast<float>(n % 84) - 42.0f, 0},
                           {(n % 2) ? 1.0f : -1.0f, 0.3f, 0});
        engine->RunFrame(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) spawn();  // two seconds: the stream is steady
    for (auto _ : state) spawn();
    state.counters["puffs"] = static_cast<double>(dirt.singleList.size());
}
BENCHMARK(BM_DirtStream40PuffsAFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Footprints15000Full(benchmark::State& state) {
    auto engine = MakeEngine();
    auto& prints = Handler<effects::FootprintParticleSystemHandler>(*engine, 1);
    for (int i = 0; i < kit::MeshParticleSystem::kMaxQuads; ++i)
        prints.SpawnFootprint({static_cast<float>(i % 150) - 75.0f, static_cast<float>(i / 150) - 50.0f, 0},
                              {1, static_cast<float>(i % 7) - 3.0f, 0});
    engine->RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        prints.SpawnFootprint({0, 0, 0}, {0, 1, 0});
        engine->RunFrame(1.0f / 60.0f);
    }
    state.counters["quads"] = prints.meshParticleSystem->quadCount();
}
BENCHMARK(BM_Footprints15000Full)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace ms
