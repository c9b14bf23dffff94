// Twenty buildings brought down one after another in an ENV2 level (the dinosaur standing by): the
// frame time and the number of objects and bodies, every five seconds, from before the first collapse
// to well after the twentieth. The debris pool keeps the count flat, so the frame time after the
// twentieth collapse should stay within 1.2x of the frame time before the first
// (frame_after_over_before). Each window's figure is its median frame. Headless (/0: physics and the
// game) and drawn offscreen at 1280x720 (/1: the same with the picture, pieces, dust and smoke; skipped
// where there is no GL ES). Run pinned, one core headless, two drawn as on the target machine:
//   taskset -c 13 build/release/bench/colossal_bench --benchmark_filter=DebrisCollapse/0
//   taskset -c 12,13 build/release/bench/colossal_bench --benchmark_filter=DebrisCollapse/1
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "city/DebrisPool.h"
#include "platform/app/EngineWiring.h"
#include "platform/audio/AudioSetup.h"
#include "platform/console/Console.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/BasicServices.h"
#include "platform/window/Window.h"

namespace colossal {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBuildings = 20;
constexpr int kWindow = 300;  // frames: five seconds between collapses

int objectsUnder(const Object& o) {
    int n = 1;
    for (const auto& c : o.children()) n += objectsUnder(*c);
    return n;
}

class CollapsingLevel {
public:
    // Drawn: the engine renders each frame offscreen, as the game does with --offscreen.
    explicit CollapsingLevel(Window* window)
        : prefs_(openPrefStore(":memory:")),
          services_(1, LocalDate{2026, 6, 1}),
          backend_(window ? makeGlesRenderer(*window) : nullptr),
          engine_(COLOSSAL_DATA_DIR),
          console_(engine_, [](const std::string&) {}) {
        engine_.prefs = prefs_.get();
        engine_.services = &services_;
        installEngineSystems(engine_);
        if (backend_) {
            engine_.addSystem(std::make_unique<RenderSystem>(*backend_, window));
            engine_.rendering = true;
        }
        installAudio(engine_, true, COLOSSAL_DATA_DIR, "");
        for (const char* line : {"prefs set ENV2 1", "prefs set ENV1 0", "prefs set dino_Mode 1",
                                 "prefs set gorilla_Mode 0", "prefs set snake_Mode 0",
                                 "prefs set ChallengeMode 0", "prefs set FreeMode 1", "prefs set firsttime 3",
                                 "load 5", "frames 30", "click /Briefing/Panel/Card/Start", "frames 60"})
            console_.execute(line);
    }
    // Three head hits: the third brings building `i` of the city down.
    void collapse(int i) {
        const std::string building =
            "/City/Buildings/Building" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        for (int hit = 0; hit < 3; ++hit)
            console_.execute("contact " + building + " /checkDinoSelection/TRex/Body/Head");
    }
    // A window's median frame and its mean processor time a frame (every thread of the process, the
    // rasteriser's included), in microseconds. On a busy machine the frame waits for a core; the
    // processor time does not, so it tells the work apart from the waiting.
    struct Span {
        double us, cpuUs;
    };
    Span window() {
        std::vector<double> us(kWindow);
        const std::clock_t c0 = std::clock();
        for (double& t : us) {
            const Clock::time_point t0 = Clock::now();
            engine_.frame(1.0 / 60);
            t = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        }
        const double cpu = 1e6 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC / kWindow;
        std::nth_element(us.begin(), us.begin() + kWindow / 2, us.end());
        return {us[kWindow / 2], cpu};
    }
    int objects() { return objectsUnder(engine_.scene()->root()); }
    int bodies() { return PhysicsSystem::current() ? PhysicsSystem::current()->bodyCount() : 0; }
    int pieces() { return DebrisPool::instance ? DebrisPool::instance->live() : 0; }

private:
    std::unique_ptr<PrefStore> prefs_;
    BasicServices services_;
    std::unique_ptr<RenderBackend> backend_;
    Engine engine_;
    Console console_;
};

void BM_DebrisCollapse(benchmark::State& state) {
    CollapsingLevel::Span before{}, after{};
    double worst = 0;
    int peakObjects = 0, peakBodies = 0, objectsBefore = 0, objectsAfter = 0;
    std::unique_ptr<Window> window;
    if (state.range(0)) {
        std::string why;
        if (!(window = Window::create(true, 1280, 720, &why))) {
            state.SkipWithError(("no offscreen context: " + why).c_str());
            return;
        }
    }
    for (auto _ : state) {
        CollapsingLevel level(window.get());
        objectsBefore = level.objects();
        before = level.window();
        std::cerr << "window  collapsed  frame_us  cpu_us  objects  bodies  pieces\n";
        std::cerr << "0       0          " << before.us << "  " << before.cpuUs << "  " << objectsBefore
                  << "  " << level.bodies() << "  " << level.pieces() << "\n";
        for (int i = 0; i < kBuildings; ++i) {
            level.collapse(i);
            const CollapsingLevel::Span w = level.window();
            worst = std::max(worst, w.us);
            peakObjects = std::max(peakObjects, level.objects());
            peakBodies = std::max(peakBodies, level.bodies());
            std::cerr << i + 1 << "       " << i + 1 << "          " << w.us << "  " << w.cpuUs << "  "
                      << level.objects() << "  " << level.bodies() << "  " << level.pieces() << "\n";
        }
        // Long after: the heaps have sunk away.
        for (int settle = 0; settle < 3; ++settle) after = level.window();
        objectsAfter = level.objects();
        std::cerr << "after   20         " << after.us << "  " << after.cpuUs << "  " << objectsAfter << "  "
                  << level.bodies() << "  " << level.pieces() << "\n";
    }
    state.counters["frame_before_us"] = before.us;
    state.counters["frame_after_us"] = after.us;
    state.counters["frame_after_over_before"] = after.us / before.us;
    state.counters["cpu_after_over_before"] = after.cpuUs / before.cpuUs;
    state.counters["worst_window_us"] = worst;
    state.counters["objects_before"] = objectsBefore;
    state.counters["objects_peak"] = peakObjects;
    state.counters["objects_after"] = objectsAfter;
    state.counters["bodies_peak"] = peakBodies;
}
BENCHMARK(BM_DebrisCollapse)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace colossal
