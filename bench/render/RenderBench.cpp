// One headless frame at 1280x720 of (a) 15 000 textured, turned quads in one mesh that is rewritten every
// frame, and (b) 2000 sprite renderers. Each iteration runs a whole engine frame and reads the finished
// frame back (the read waits for the graphics driver, so the time is the real drawing time; the
// read-back of 1280x720 pixels itself costs about 2 ms) into the same image each time. Every benchmark
// draws a frame before it times any: the first one compiles the shaders and uploads the textures.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/BenchEngine.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace ms {
namespace {

std::unique_ptr<Engine> MakeEngine() {
    return bench::EngineWithCamera([](Camera& camera) { camera.clearFlags = CameraClear::SolidColor; });
}

void FillQuads(Mesh& mesh, int count, float phase) {
    mesh.Clear();
    for (int i = 0; i < count; ++i) {
        // Spread over the view (17.8 x 10 units); each quad about 32 pixels across, turned.
        float x = std::fmod(static_cast<float>(i) * 0.731f, 17.0f) - 8.5f;
        float y = std::fmod(static_cast<float>(i) * 0.377f, 9.6f) - 4.8f;
        float a = static_cast<float>(i) * 0.1f + phase, c = std::cos(a) * 0.22f, s = std::sin(a) * 0.22f;
        Vec3 corners[4] = {
            {x - c + s, y - s - c}, {x + c + s, y + s - c}, {x + c - s, y + s + c}, {x - c - s, y - s + c}};
        mesh.AddQuad(corners, {0, 0}, {1, 1}, Color::White());
    }
}

void BM_MeshOf15000TexturedQuads(benchmark::State& state) {
    auto engine = MakeEngine();
    RenderSystem& render = engine->Get<RenderSystem>();
    if (!render.EnableDrawing()) {
        state.SkipWithError("no headless drawing target");
        return;
    }
    Entity& e = engine->scene().CreateEntity("Particles");
    Mesh& mesh = e.AddComponent<MeshFilter>().mesh();
    e.AddComponent<MeshRenderer>().material().mainTexture = render.art().GetTexture("art/gallery/marker");
    float phase = 0;
    Image frame;
    auto run = [&] {
        FillQuads(mesh, 15000, phase += 0.01f);
        engine->RunFrame(1.0f / 60.0f);
        render.device()->ReadLastFrame(frame);
        benchmark::DoNotOptimize(frame.GetPixel(640, 360));
    };
    run();  // warm-up
    for (auto _ : state) run();
    state.SetLabel(render.device()->backendName());
}
BENCHMARK(BM_MeshOf15000TexturedQuads)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_2000SpriteRenderers(benchmark::State& state) {
    auto engine = MakeEngine();
    RenderSystem& render = engine->Get<RenderSystem>();
    if (!render.EnableDrawing()) {
        state.SkipWithError("no headless drawing target");
        return;
    }
    auto sprite = render.art().GetSprite("art/gallery/card");
    for (int i = 0; i < 2000; ++i) {
        Entity& e = engine->scene().CreateEntity("Card");
        e.transform().SetPosition({std::fmod(i * 0.731f, 17.0f) - 8.5f, std::fmod(i * 0.377f, 9.6f) - 4.8f, 0});
        e.transform().SetEulerAngles({0, 0, static_cast<float>(i * 7 % 360)});
        e.transform().SetLocalScale({0.3f, 0.3f, 1});
        auto& r = e.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.sortingOrder = i % 5;
    }
    Image frame;
    auto run = [&] {
        engine->RunFrame(1.0f / 60.0f);
        render.device()->ReadLastFrame(frame);
        benchmark::DoNotOptimize(frame.GetPixel(640, 360));
    };
    run();  // warm-up
    for (auto _ : state) run();
}
BENCHMARK(BM_2000SpriteRenderers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadBackOnly(benchmark::State& state) {
    auto engine = MakeEngine();
    RenderSystem& render = engine->Get<RenderSystem>();
    if (!render.EnableDrawing()) {
        state.SkipWithError("no headless drawing target");
        return;
    }
    engine->RunFrame(1.0f / 60.0f);
    Image frame;
    render.device()->ReadLastFrame(frame);
    for (auto _ : state) {
        render.device()->ReadLastFrame(frame);
        benchmark::DoNotOptimize(frame.GetPixel(640, 360));
    }
}
BENCHMARK(BM_ReadBackOnly)->Unit(benchmark::kMillisecond);

// 15 000 turned 32-pixel textured quads in one draw list, straight to a device: the OpenGL device and
// SDL's renderer at 1280x720. Each iteration draws a frame and reads it back, so the time includes the
// driver's rasterising (on software GL nearly all of it).
DrawList RotatedQuads(const std::shared_ptr<const Texture>& texture) {
    DrawList list;
    for (int i = 0; i < 15000; ++i) {
        float cx = std::fmod(static_cast<float>(i) * 37.31f, 1260.0f) + 10.0f;
        float cy = std::fmod(static_cast<float>(i) * 17.77f, 700.0f) + 10.0f;
        float a = static_cast<float>(i) * 0.1f, c = std::cos(a) * 16.0f, s = std::sin(a) * 16.0f;
        DrawVertex v[4] = {{{cx - c + s, cy - s - c}, {255, 255, 255, 255}, {0, 0}},
                           {{cx + c + s, cy + s - c}, {255, 255, 255, 255}, {1, 0}},
                           {{cx + c - s, cy + s + c}, {255, 255, 255, 255}, {1, 1}},
                           {{cx - c - s, cy - s + c}, {255, 255, 255, 255}, {0, 1}}};
        static constexpr uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(texture, v, idx);
    }
    return list;
}

std::shared_ptr<Texture> QuadTexture() {
    Image image(32, 32, {0.9f, 0.6f, 0.2f, 1});
    image.FillCircle({16, 16}, 10, {0.2f, 0.4f, 0.9f, 1});
    return std::make_shared<Texture>(std::move(image), "bench/quad");
}

std::unique_ptr<RenderDevice> OpenDevice(benchmark::State& state) {
    DeviceOptions options;
    options.headless = true;
    options.kind = state.range(0) == 0 ? DeviceKind::OpenGL : DeviceKind::SdlRenderer;
    std::string error;
    auto device = RenderDevice::Create(options, &error);
    if (!device) state.SkipWithError(error.c_str());
    return device;
}

void BM_Device15000RotatedQuads(benchmark::State& state) {
    auto device = OpenDevice(state);
    if (!device) return;
    auto texture = QuadTexture();
    DrawList list = RotatedQuads(texture);
    Image image;
    auto frame = [&] {
        device->BeginFrame();
        device->Draw(list);
        device->EndFrame();
        device->ReadLastFrame(image);
        benchmark::DoNotOptimize(image.GetPixel(640, 360));
    };
    frame();  // the first frame compiles the shaders
    for (auto _ : state) frame();
    state.SetLabel(device->backendName());
    state.counters["draw_calls"] = device->lastFrameStats().drawCalls;
}
BENCHMARK(BM_Device15000RotatedQuads)->Arg(0)->Arg(1)->ArgName("sdl")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The OpenGL device's own work for those quads: recording the list into the frame's buffers (copying
// the corners, counting indices from the frame's start, choosing the texture's handle and sampler). The
// hand-over to the driver and its drawing are left out: the frame is flushed outside the timing.
void BM_GlDeviceCpuPerQuad(benchmark::State& state) {
    auto device = OpenDevice(state);
    if (!device) return;
    auto texture = QuadTexture();
    DrawList list = RotatedQuads(texture);
    device->BeginFrame();
    device->Draw(list);
    device->EndFrame();
    for (auto _ : state) {
        state.PauseTiming();
        device->BeginFrame();
        state.ResumeTiming();
        device->Draw(list);
        state.PauseTiming();
        device->EndFrame();
        state.ResumeTiming();
    }
    state.counters["ns_per_quad"] = benchmark::Counter(15000.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GlDeviceCpuPerQuad)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ms
