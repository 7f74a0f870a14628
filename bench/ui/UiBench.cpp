// Layout, hit-testing and drawing of a canvas of 500 UI elements: 50 panels, each with six images and
// three texts.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"

namespace ms {
namespace {

constexpr int kPanels = 50;

std::unique_ptr<Engine> BuildUi(bool draw, int panels = kPanels) {
    EngineConfig config;
    config.headless = true;
    auto engine = std::make_unique<Engine>(config);
    InstallRender(*engine);
    InstallUi(*engine);
    if (draw) engine->Get<RenderSystem>().EnableDrawing();
    Scene& scene = engine->scene();
    Entity& root = scene.CreateEntity("Canvas");
    root.AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        Entity& panel = scene.CreateEntity("Panel" + std::to_string(p), &root.transform());
        auto& rt = panel.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {static_cast<float>(p % 10) * 126.0f + 8.0f, static_cast<float>(p / 10) * 140.0f + 8.0f};
        rt.sizeDelta = {120, 132};
        panel.AddComponent<UiImage>().color = {0.1f, 0.1f, 0.2f, 0.9f};
        for (int c = 0; c < 9; ++c) {
            Entity& child = scene.CreateEntity("Child" + std::to_string(c), &panel.transform());
            auto& crt = child.AddComponent<RectTransform>();
            crt.anchorMin = {0, static_cast<float>(c) / 9.0f};
            crt.anchorMax = {1, static_cast<float>(c + 1) / 9.0f};
            crt.sizeDelta = {-8, -2};
            if (c % 3 == 2) {
                auto& text = child.AddComponent<Text>();
                text.text = "Item " + std::to_string(p * 9 + c);
                text.fontSize = 11;
            } else {
                auto& image = child.AddComponent<UiImage>();
                image.color = {0.3f + 0.07f * c, 0.5f, 0.8f, 1};
                image.SetFillAmount(0.3f + 0.07f * c);
            }
        }
    }
    engine->RunFrame(1.0f / 60.0f);  // starts, first layout, first rasterising of the texts
    return engine;
}

void BM_Layout500(benchmark::State& state) {
    auto engine = BuildUi(false);
    UiSystem& ui = engine->Get<UiSystem>();
    for (auto _ : state) {
        ui.Layout();
        benchmark::DoNotOptimize(ui.drawOrder().data());
    }
}
BENCHMARK(BM_Layout500)->Unit(benchmark::kMillisecond);

// One frame's worth of hit tests: ten pointers, half on elements, half on the empty top of the screen
// (a miss walks every element).
void BM_HitTest500(benchmark::State& state) {
    auto engine = BuildUi(false);
    UiSystem& ui = engine->Get<UiSystem>();
    ui.Layout();
    const Vec2 points[10] = {{60, 700}, {300, 650}, {700, 600}, {1100, 560}, {500, 520},
                             {640, 10}, {100, 20},  {1200, 30}, {900, 5},    {300, 12}};
    for (auto _ : state)
        for (Vec2 p : points) benchmark::DoNotOptimize(ui.Raycast(p));
}
BENCHMARK(BM_HitTest500)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList500(benchmark::State& state) {
    auto engine = BuildUi(false);
    UiSystem& ui = engine->Get<UiSystem>();
    ui.Layout();
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_BuildDrawList500)->Unit(benchmark::kMillisecond);

// A whole frame on the headless OpenGL target: input, layout, drawing the 500 elements, showing it.
void BM_Frame500Drawn(benchmark::State& state) {
    auto engine = BuildUi(true);
    if (!engine->Get<RenderSystem>().IsDrawing()) {
        state.SkipWithError("no drawing target");
        return;
    }
    for (auto _ : state) engine->RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_Frame500Drawn)->Unit(benchmark::kMillisecond);

// The same frame with an empty canvas: what the target costs without the UI.
void BM_FrameEmptyDrawn(benchmark::State& state) {
    auto engine = BuildUi(true, 0);
    if (!engine->Get<RenderSystem>().IsDrawing()) {
        state.SkipWithError("no drawing target");
        return;
    }
    for (auto _ : state) engine->RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameEmptyDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
