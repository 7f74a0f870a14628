// One frame of 1000 body-part characters: every play advanced (triggers and completions checked) and the
// whole character rewritten into its mesh. First the unit skeletons alone, walking; then aiming marines as
// the aiming characters build them (nine parts: feet and upper body replaced every frame by their walkers,
// a composite weapon turned towards a moving target; the hidden muzzle flash is posed but not drawn),
// advanced by the kit's subsystem through kit objects and handed to their bodies' mesh filters.

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/BenchEngine.h"
#include "bench/support/CountingAllocator.h"
#include "platform/bodyparts/BasicUnit.h"
#include "platform/bodyparts/BodyPartSystem.h"
#include "platform/bodyparts/BodyPartsModule.h"
#include "platform/bodyparts/CompositeWeapon.h"
#include "platform/bodyparts/UnitLibraryLoader.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"

namespace ms {
namespace {

constexpr int kUnits = 1000;
constexpr float kDt = 1.0f / 60.0f;

/// Times `frame` and reports the units, their parts and the allocations of a frame.
template <class Frame>
void TimeFrames(benchmark::State& bench, Frame& frame, size_t parts) {
    const double allocations = bench::AllocationsPerFrame(frame);
    for (auto _ : bench) frame();
    bench.counters["units"] = kUnits;
    bench.counters["parts/unit"] = static_cast<double>(parts);
    bench.counters["allocs/frame"] = allocations;
}

std::shared_ptr<UnitLibrary> LoadUnits() {
    return LoadUnitLibraryFile(MOTHERSHIP_ASSETS_DIR "/bodyparts/units.json", "bodyparts/units.json").library;
}

void BM_WalkingUnits(benchmark::State& bench) {
    auto lib = LoadUnits();
    if (!lib) {
        bench.SkipWithError("cannot load bodyparts/units.json");
        return;
    }
    std::vector<std::unique_ptr<UnitSkeleton>> units;
    const char* types[] = {"dBareHands_Walk", "dMarine_Walk", "dZombie_Walk", "dBareHands_Idle"};
    long long callbacks = 0;
    for (int i = 0; i < kUnits; ++i) {
        Vec3 offset{static_cast<float>(i % 40) * 15.0f, static_cast<float>(i / 40) * 15.0f, 0.0f};
        auto unit = std::make_unique<UnitSkeleton>(
            lib, 1.0f, [offset](Vec3 p) { return p + offset; }, nullptr);
        PlayCallbacks cb;
        cb.onComplete = [&callbacks] { ++callbacks; };  // every loop's end: the completion path is measured too
        unit->Play(lib->Type(types[i % 4]).Get(static_cast<Direction8>(i % 8)), 1.0f, std::move(cb));
        unit->Advance(0.011f * static_cast<float>(i % 60));  // spread the phases
        units.push_back(std::move(unit));
    }
    size_t parts = units[0]->mesh()->vertices.size() / 4;
    auto frame = [&] {
        for (auto& u : units) u->Advance(kDt);
        benchmark::DoNotOptimize(units.back()->mesh()->vertices.data());
    };
    TimeFrames(bench, frame, parts);
}
BENCHMARK(BM_WalkingUnits)->Unit(benchmark::kMillisecond);

void BM_AimingMarinesThroughTheKit(benchmark::State& bench) {
    Engine engine(bench::HeadlessConfig(MOTHERSHIP_ASSETS_DIR));
    InstallRender(engine);
    InstallBodyParts(engine);
    BodyPartSystem& kit = engine.Get<BodyPartSystem>();
    struct Marine {
        std::shared_ptr<KitObject> object;
        std::shared_ptr<CompositeWeapon> weapon;
        Vec3 position;
    };
    std::vector<Marine> marines;
    try {
        for (int i = 0; i < kUnits; ++i) {
            Entity& e = engine.scene().CreateEntity("Marine");
            Vec3 at{static_cast<float>(i % 40) * 15.0f, static_cast<float>(i / 40) * 15.0f, 0.0f};
            e.transform().SetPosition(at);
            Entity& body = engine.scene().CreateEntity("Body", &e.transform());
            body.AddComponent<MeshRenderer>();
            Marine m{CreateBasicUnit(e.transform(), nullptr), nullptr, at};
            UnitAnimation& animation = m.object->Require<UnitAnimation>();
            m.weapon = std::make_shared<CompositeWeapon>(
                m.object->Require<UnitSkeleton>(), animation.GetAnim("Aim_PistolRight"),
                animation.GetAnim("Aim_PistolLeft"), animation.GetAnim("Aim_PistolShootRight"),
                animation.GetAnim("Aim_PistolShootLeft"));
            m.object->AddRelatedObject(m.weapon);
            animation.PlayAnimType(animation.GetAnimType("dMarine_Idle"), Direction8::Down);  // the shadow
            m.weapon->Activate();
            marines.push_back(std::move(m));
        }
    } catch (const std::exception& e) {
        bench.SkipWithError(e.what());
        return;
    }
    const AnimationType& walk = kit.library()->Type("dMarine_Walk");
    UnitSkeleton& first = marines[0].object->Require<UnitSkeleton>();
    const int feet[] = {first.BodyPart("FootL"), first.BodyPart("FootR")};
    const int upper[] = {first.BodyPart("Body"), first.BodyPart("Head")};
    float time = 0.0f;
    // What the aiming character does each frame: the walkers replace feet and upper body (a no-op while the
    // direction holds), and the weapon aims at a target circling the marine.
    auto frame = [&] {
        time += kDt;
        for (size_t i = 0; i < marines.size(); ++i) {
            Marine& m = marines[i];
            UnitSkeleton& skeleton = m.object->Require<UnitSkeleton>();
            float a = time * 0.5f + static_cast<float>(i);
            Vec3 target = m.position + Vec3{std::cos(a), std::sin(a), 0.0f} * 30.0f;
            const SingleAnimation& walking = walk.Get(static_cast<Direction8>(i % 8));
            skeleton.ReplaceBodyPartAnimation(feet, walking);
            skeleton.ReplaceBodyPartAnimation(upper, walking);
            m.weapon->SetAimTarget(target);
        }
        kit.Animate(kDt);
        benchmark::DoNotOptimize(first.mesh()->vertices.data());
    };
    frame();  // grows the meshes; every later frame reuses them
    size_t parts = first.mesh()->vertices.size() / 4;
    TimeFrames(bench, frame, parts);
}
BENCHMARK(BM_AimingMarinesThroughTheKit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
