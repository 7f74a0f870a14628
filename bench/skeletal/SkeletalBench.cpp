// One frame of 1000 marines: advance the animation state, reset to the setup pose (the marine controller
// does so every frame), apply, compute world transforms and write the mesh. First on the runtime alone,
// then through the engine's SkeletalAnimation components.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/BenchEngine.h"
#include "bench/support/CountingAllocator.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/skeletal/SkeletalModule.h"
#include "platform/skeletal/SkeletalSystem.h"
#include "platform/skeletal/Skeleton.h"
#include "platform/skeletal/SkeletonLoader.h"
#include "platform/skeletal/SkeletonMesh.h"

namespace ms {
namespace {

constexpr int kMarines = 1000;
constexpr float kDt = 1.0f / 60.0f;
const char* const kAnimations[] = {"running", "stand", "walk", "padL"};

std::shared_ptr<SkeletonData> LoadMarine() {
    SkeletonLoadResult r = LoadSkeletonFile(MOTHERSHIP_ASSETS_DIR "/skeletons/marine.json", "skeletons/marine.json");
    return r.data;
}

struct Marine {
    explicit Marine(const std::shared_ptr<SkeletonData>& data) : skeleton(data), state(data) {}
    Skeleton skeleton;
    AnimationState state;
    Mesh mesh;
};

void BM_MarinesRuntime(benchmark::State& bench) {
    auto data = LoadMarine();
    if (!data) {
        bench.SkipWithError("cannot load skeletons/marine.json");
        return;
    }
    std::vector<std::unique_ptr<Marine>> marines;
    for (int i = 0; i < kMarines; ++i) {
        auto m = std::make_unique<Marine>(data);
        m->state.SetAnimation(0, "stand", true);
        m->state.SetAnimation(2, kAnimations[i % 4], true);
        m->state.Update(0.013f * i);  // spread the phases
        if (i % 2) m->skeleton.scaleX = -1.0f;
        marines.push_back(std::move(m));
    }
    auto frame = [&] {
        for (auto& m : marines) {
            m->state.Update(kDt);
            m->skeleton.SetToSetupPose();
            m->state.Apply(m->skeleton);
            m->skeleton.UpdateWorldTransform();
            BuildSkeletonMesh(m->skeleton, m->mesh);
        }
        benchmark::DoNotOptimize(marines.back()->mesh.vertices.data());
    };
    frame();  // grows the meshes; every later frame reuses them
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : bench) frame();
    bench.counters["skeletons"] = kMarines;
    bench.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(bench.iterations());
}
/// Parses skeleton data of N bones in a chain: linear in N (name lookups by list made 100 000 bones 25 s).
void BM_ParseBones(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text = R"({"atlas": {"image": "a.png", "width": 8, "height": 8}, "bones": [{"name": "b0"})";
    for (int i = 1; i < n; ++i)
        text +=
            R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 0.1})";
    text += R"(], "slots": []})";
    for (auto _ : state) {
        SkeletonLoadResult r = ParseSkeletonData(text, "chain.json");
        if (!r.data) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.data);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ParseBones)->RangeMultiplier(4)->Range(6250, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_MarinesRuntime)->Unit(benchmark::kMillisecond);

void BM_MarinesComponents(benchmark::State& bench) {
    Engine engine(bench::HeadlessConfig(MOTHERSHIP_ASSETS_DIR));
    InstallRender(engine);
    InstallSkeletal(engine);
    auto data = engine.assets().Get<SkeletonData>("skeletons/marine.json");
    if (!data) {
        bench.SkipWithError("cannot load skeletons/marine.json");
        return;
    }
    for (int i = 0; i < kMarines; ++i) {
        Entity& e = engine.scene().CreateEntity("Marine");
        e.AddComponent<MeshRenderer>();
        SkeletalAnimation& a = e.AddComponent<SkeletalAnimation>();
        a.skeletonDataAsset = {"skeletons/marine.json", data};  // built by the first Animate
    }
    SkeletalSystem& system = engine.Get<SkeletalSystem>();
    system.Animate(0.0f);
    int i = 0;
    for (SkeletalAnimation* a : engine.scene().FindAll<SkeletalAnimation>()) {
        a->state().SetAnimation(2, kAnimations[i++ % 4], true);
        // One guarded handler per skeleton that turns an arm, as the gun arms do.
        Bone* arm = a->skeleton().FindBone("armRight");
        a->updateLocal.Subscribe(*a, [arm](SkeletalAnimation*, const NoArgs&) { arm->rotation = -110.0f; });
    }
    system.Animate(kDt);  // grows the meshes
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : bench) system.Animate(kDt);
    bench.counters["skeletons"] = kMarines;
    bench.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_MarinesComponents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
