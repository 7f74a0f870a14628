// The engine's physics step against a plain Box2D world with the same 1000 boxes falling onto a ground,
// and ray casts through the engine's query. Run a Release build:
//   physics2d_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PhysicsWorld.h"
#include "platform/physics2d/ReferenceWorld.h"

namespace ms {
namespace {

constexpr int kColumns = 50;
constexpr int kRows = 20;  // 1000 boxes
constexpr float kBoxSize = 0.5f;
constexpr float kSpacing = 0.7f;
constexpr float kFriction = 0.4f;
constexpr int kStepsPerEpisode = 120;  // the fall, the landing in piles, the first settling
constexpr float kDt = 0.02f;

Vec2 BoxPosition(int column, int row) { return {(column - kColumns / 2) * kSpacing, 1.0f + row * kSpacing}; }

/// The boxes as a scene of entities with Body2D and BoxCollider2D on an engine with physics only.
struct EngineScene {
    std::unique_ptr<Engine> engine;
    Physics2D* physics = nullptr;

    EngineScene() {
        EngineConfig config;
        config.headless = true;
        engine = std::make_unique<Engine>(config);
        InstallPhysics2D(*engine);
        physics = &engine->Get<Physics2D>();
        Scene& scene = engine->scene();
        Entity& ground = scene.CreateEntity("Ground");
        ground.transform().SetLocalPosition({0, -0.5f, 0});
        ground.transform().SetLocalScale({60, 1, 1});
        ground.AddComponent<BoxCollider2D>().SetFriction(kFriction);
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                // Body first, then collider: the same order of Box2D calls as the raw world, so that both
                // simulate exactly the same piles.
                Entity& box = scene.CreateEntity("Box");
                box.transform().SetLocalPosition(Vec3(BoxPosition(c, r)));
                box.AddComponent<Body2D>();
                BoxCollider2D& collider = box.AddComponent<BoxCollider2D>();
                collider.SetSize({kBoxSize, kBoxSize});
                collider.SetFriction(kFriction);
            }
        }
    }
    void Step() { physics->FixedStep(kDt); }
};

/// The same boxes straight in Box2D.
struct RawScene {
    ReferenceWorld world{Physics2D::kDefaultGravity};

    RawScene() {
        world.AddStaticBox({0, -0.5f}, {60, 1}, kFriction);
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r)
                world.AddDynamicBox(BoxPosition(c, r), {kBoxSize, kBoxSize}, 1.0f, kFriction);
        }
    }
    void Step() { world.Step(kDt); }
};

template <class SceneT>
void RunEpisodes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<SceneT>();
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerEpisode; ++i) scene->Step();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["time_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kStepsPerEpisode,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_RawBox2DStep(benchmark::State& state) { RunEpisodes<RawScene>(state); }
void BM_EngineStep(benchmark::State& state) { RunEpisodes<EngineScene>(state); }

/// Both worlds in turn, timed alike, so the ratio comes from one run under the same machine load.
void BM_EngineOverRaw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double rawSeconds = 0.0, engineSeconds = 0.0;
    for (auto _ : state) {
        RawScene raw;
        EngineScene engine;
        auto t0 = Clock::now();
        for (int i = 0; i < kStepsPerEpisode; ++i) raw.Step();
        auto t1 = Clock::now();
        for (int i = 0; i < kStepsPerEpisode; ++i) engine.Step();
        auto t2 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double steps = static_cast<double>(state.iterations()) * kStepsPerEpisode;
    state.counters["raw_us_per_step"] = rawSeconds / steps * 1e6;
    state.counters["engine_us_per_step"] = engineSeconds / steps * 1e6;
    state.counters["ratio"] = engineSeconds / rawSeconds;
}

/// Ray `i` of 10 000: straight down through the piles or slanted across them, in turn.
struct BenchRay {
    Vec2 origin;
    Vec2 direction;
};
BenchRay RayFor(int i) {
    return {{-20.0f + 40.0f * static_cast<float>(i) / 10000.0f, 20.0f}, i % 2 ? Vec2{0, -1} : Vec2{0.5f, -1}};
}

/// 10 000 rays through Physics2D::Raycast.
void BM_EngineRayCasts10000(benchmark::State& state) {
    EngineScene scene;
    for (int i = 0; i < kStepsPerEpisode; ++i) scene.Step();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const BenchRay ray = RayFor(i);
            hits += scene.physics->Raycast(ray.origin, ray.direction, 30) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["time_per_10000"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_RawRayCasts10000(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < kStepsPerEpisode; ++i) scene.Step();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const BenchRay ray = RayFor(i);
            hits += scene.world.RayCast(ray.origin, ray.direction, 30) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["time_per_10000"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

/// One body given N colliders, stepped once and destroyed: linear in N (it was quadratic: 20 000 took 20 s).
void BM_CollidersOnOneBody(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PhysicsWorld world({0, -9.81f});
        BodyId body = world.CreateBody({.mass = 1.0f});
        for (int i = 0; i < n; ++i)
            world.CreateCollider(body, {.shape = BoxShape{.size = {1, 1}, .center = {float(i % 100), float(i / 100)}}});
        world.Step(1.0f / 50.0f);
        world.DestroyBody(body);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_CollidersOnOneBody)->RangeMultiplier(4)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOverRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRayCasts10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineRayCasts10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ms
