// Dispatch of the every-frame callback and template instantiation.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneData.h"

namespace ms {
namespace {

// Does next to nothing in Update, so the time measured is mostly the cost of reaching it.
class Ticker : public Behaviour {
public:
    int ticks = 0;
    float speed = 1.0f;
    Ref<Ticker> other;
    // The names given here are the keys the template's JSON uses, such as "other" for the
    // reference.
    void Fields(FieldVisitor& v) override {
        v.Field("ticks", ticks);
        v.Field("speed", speed);
        v.Field("other", other);
    }
    void Update() override { ++ticks; }
};

EngineConfig Config() {
    EngineConfig c;
    c.headless = true;
    return c;
}

// Ns per Update callback over 10 000 behaviours on 10 000 entities.
void BM_UpdateDispatch(benchmark::State& state) {
    Engine engine(Config());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.scene().CreateEntity("e").AddComponent<Ticker>();
    engine.RunFrame(0.0f);  // runs the Starts
    // Runs only the scene's Update pass, not a whole frame, to keep the other subsystems out of
    // the figure.
    for (auto _ : state) engine.scene().RunUpdate();
    state.SetItemsProcessed(state.iterations() * count);
    // kIsRate divides the callbacks by the elapsed seconds and kInvert turns that into seconds per
    // callback. With 1,000,000 callbacks in 0.02 s the rate is 50,000,000 per second, and the
    // counter shows 20n, or 20 ns.
    state.counters["ns_per_callback"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A template of five entities (a root with four children, each with a behaviour and a reference into
// the tree), copied into the scene.
void BM_InstantiateTemplate(benchmark::State& state) {
    Engine engine(Config());
    // The template's JSON names its components by this string, so the type must be registered
    // before BuildTemplate.
    engine.types().Register<Ticker>("Ticker");
    std::string error;
    Entity* tmpl = BuildTemplate(engine.templates(),
                                 R"({"name": "Enemy", "components": [{"type": "Ticker", "other": "./Probe#Ticker"}],
        "children": [{"name": "Probe", "components": [{"type": "Ticker", "other": ".#Ticker"}]},
                     {"name": "Body", "components": [{"type": "Ticker"}]},
                     {"name": "ArmL", "components": [{"type": "Ticker"}]},
                     {"name": "ArmR", "components": [{"type": "Ticker"}]}]})",
                                 "Enemy.json", &error);
    int made = 0;
    for (auto _ : state) {
        Entity& copy = engine.scene().Instantiate(*tmpl, Vec3{1, 2, 0});
        benchmark::DoNotOptimize(&copy);
        // Empties the scene after every 500 copies, or 2500 entities, with the clock stopped.
        // Without this the scene would grow with the iteration count; with the clock running, the
        // cost of clearing would be counted as instantiation. The template is held in
        // engine.templates(), apart from the scene, and is used again afterwards.
        if (++made == 500) {
            state.PauseTiming();
            engine.scene().Clear(false);
            made = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ms
