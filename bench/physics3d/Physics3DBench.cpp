// 3D queries against a level of 1000 static boxes (a 10 x 10 x 10 lattice of crates and pillars over a
// floor): 10 000 ray casts in random directions from points inside the level, and one character move
// (a 200 units/s hookshot pull and a walking step) through it. Run a Release build:
//   physics3d_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/physics3d/CharacterMotor.h"
#include "platform/physics3d/PhysicsWorld3D.h"

namespace ms {
namespace {

struct Level {
    PhysicsWorld3D world;
    std::vector<Vec3> origins;
    std::vector<Vec3> directions;

    Level() {
        ColliderDef3D floor;
        floor.shape = BoxShape3D{{400, 1, 400}};
        floor.position = {0, -0.5f, 0};
        world.Create(floor);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-2.0f, 2.0f), size(1.0f, 4.0f);
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                for (int z = 0; z < 10; ++z) {
                    if (x == 0 && y == 0 && z == 0) continue;  // the floor is the thousandth box
                    ColliderDef3D box;
                    box.shape = BoxShape3D{{size(random), size(random), size(random)}};
                    box.position = {x * 15.0f - 70 + jitter(random), y * 8.0f + 2 + jitter(random),
                                    z * 15.0f - 70 + jitter(random)};
                    box.rotation = Quat::AxisAngle({0, 1, 0}, jitter(random) * 20);
                    world.Create(box);
                }
        std::uniform_real_distribution<float> across(-75.0f, 75.0f), up(1.0f, 80.0f), unit(-1.0f, 1.0f);
        for (int i = 0; i < 10000; ++i) {
            origins.push_back({across(random), up(random), across(random)});
            Vec3 d{unit(random), unit(random), unit(random)};
            directions.push_back(d.Length() > 0.01f ? d.Normalized() : Vec3{0, -1, 0});
        }
    }
};

void BM_10000RayCastsAgainst1000Boxes(benchmark::State& state) {
    Level level;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (size_t i = 0; i < level.origins.size(); ++i)
            hits += level.world.RayCast(level.origins[i], level.directions[i]).has_value();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["colliders"] = static_cast<double>(level.world.colliderCount());
    state.counters["hit_share"] = hits / 10000.0;
}
BENCHMARK(BM_10000RayCastsAgainst1000Boxes)->Unit(benchmark::kMillisecond);

void BM_OneCharacterMoveThroughTheLevel(benchmark::State& state) {
    Level level;
    const float dt = 1.0f / 60.0f;
    // The pull: 200 units/s towards a far box, 3.3 units per frame, sliding along what it meets.
    const Vec3 displacement =
        state.range(0) == 0 ? Vec3{0.6f, 0.3f, 0.75f}.Normalized() * (200.0f * dt) : Vec3{20 * dt, -1 * dt, 20 * dt};
    CharacterSettings settings;
    Vec3 start{-66, 1.05f, -66};
    Vec3 center = start;
    bool grounded = true;
    int frames = 0;
    for (auto _ : state) {
        CharacterMove m = MoveCharacter(level.world, center, displacement, settings, {}, grounded);
        center = m.center;
        grounded = m.below;
        if (++frames == 120) {  // start the run again before it leaves the level
            center = start;
            frames = 0;
        }
        benchmark::DoNotOptimize(center);
    }
}
BENCHMARK(BM_OneCharacterMoveThroughTheLevel)->Arg(0)->Arg(1)->ArgName("walk")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ms
