// The renderer facility on the benchmark city (tests/fixtures/render: 2016 static meshes, 100 moving
// objects with blob shadows, a fire, a HUD with a minimap): whole engine frames offscreen at 1280x720,
// and the scene collection alone with the null backend. Pin to two cores for the target machine:
//   taskset -c 0,1 build/bench/colossal_bench --benchmark_filter=RenderSystem
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/minimap/MinimapSystem.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/window/Window.h"

namespace colossal {
namespace {

const char* const kCityData = COLOSSAL_DATA_DIR "/../tests/fixtures/render/data";

std::unique_ptr<Engine> openCity(RenderBackend& backend, Window* window, benchmark::State& state) {
    auto engine = std::make_unique<Engine>(kCityData);
    engine->rendering = true;
    engine->addSystem(std::make_unique<MinimapSystem>());
    engine->addSystem(std::make_unique<ParticleSystem>());
    engine->addSystem(std::make_unique<RenderSystem>(backend, window));
    if (!engine->loadScene("City")) {
        state.SkipWithError("no City scene in tests/fixtures/render/data");
        return nullptr;
    }
    engine->applyPendingSwitch();
    for (int i = 0; i < 30; ++i) engine->frame(1.0 / 60);  // traffic under way, fire burning
    return engine;
}

// Engine frames (update and render) as the offscreen app runs them; the GPU is waited for at the end
// of each frame so that a frame's cost is all counted in it.
void BM_RenderSystemCityFrame(benchmark::State& state) {
    std::string why;
    auto window = Window::create(true, 1280, 720, &why);
    if (!window) {
        state.SkipWithError(("no offscreen context: " + why).c_str());
        return;
    }
    auto backend = makeGlesRenderer(*window);
    backend->setMeasureGpu(true);
    auto engine = openCity(*backend, window.get(), state);
    if (!engine) return;
    RenderSystem& rs = *engine->system<RenderSystem>();
    double renderMs = 0;
    for (auto _ : state) {
        engine->frame(1.0 / 60);
        renderMs += rs.lastRenderMs();
    }
    const double n = static_cast<double>(state.iterations());
    RenderStats stats = backend->lastStats();
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["render_ms"] = renderMs / n;
    state.counters["items"] = static_cast<double>(rs.lastPass().items.size());
    state.counters["drawn"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    rs.detach();
}
BENCHMARK(BM_RenderSystemCityFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// What RenderSystem spends on the CPU a frame: transforms, culling, draw items, shadows, particles, UI.
void BM_RenderSystemCityCollect(benchmark::State& state) {
    auto backend = makeNullRenderer();
    auto engine = openCity(*backend, nullptr, state);
    if (!engine) return;
    RenderSystem& rs = *engine->system<RenderSystem>();
    rs.setFramebufferSize(1280, 720);
    double ms = 0;
    for (auto _ : state) {
        engine->frame(1.0 / 60);
        ms += rs.lastRenderMs();
    }
    state.counters["collect_ms"] = ms / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(rs.lastPass().items.size());
}
BENCHMARK(BM_RenderSystemCityCollect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace colossal
