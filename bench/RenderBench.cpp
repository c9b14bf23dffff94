// Frames drawn offscreen at 1280x720 on whatever GL ES the machine has (Mesa's llvmpipe without a GPU):
// a city of 2000 static mesh instances and 100 moving ones with blob shadows, particles and (arg 1) the
// HUD; and a full menu screen. Frames overlap with rasterising as in the game; the time per iteration is
// the frame rate. Run pinned to two cores to match the target machine:
//   taskset -c 0,1 build/bench/colossal_bench --benchmark_filter=Render
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/window/Window.h"

namespace colossal {
namespace {

// Draws a city and a menu through the render backend and times whole frames. makeCity fills one
// FramePass with the static items first and the moving ones after them, then adds shadows,
// particles and HUD items. animate rewrites the moving part in place before each frame, so the
// static items are built only once. The menu benchmark has a window and backend of its own and
// redraws a fixed list of UI items with no 3D pass.
struct City {
    // Declared before the renderer because members are destroyed in reverse order: the renderer,
    // made from this window, has to go first.
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderBackend> renderer;
    FramePass pass;
    // Index of the first moving item in pass.items; animate leaves everything before it alone.
    size_t firstMoving = 0;
    std::vector<UiItem> hud;
};

// Deterministic pseudo-random numbers in [0, 1).
float hash01(int i) {
    // The value depends on i alone, with no state kept between calls, so the city is the same in
    // every run. An i of 0 gives 0.
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0x1000000);
}

std::unique_ptr<City> makeCity(benchmark::State& state) {
    auto city = std::make_unique<City>();
    std::string why;
    city->window = Window::create(true, 1280, 720, &why);
    if (!city->window) {
        state.SkipWithError(("no offscreen context: " + why).c_str());
        // The error is already recorded in state, so the caller only has to return on null.
        return nullptr;
    }
    RenderBackend& r = *(city->renderer = makeGlesRenderer(*city->window));
    FramePass& p = city->pass;
    // The creature's follow camera: behind and above it, looking down the street.
    p.camera.position = {0, 16, -24};
    p.camera.rotation = Quat::euler({20, 0, 0});
    // Fog in the background colour lets distant items fade into it.
    p.light.fogColor = p.camera.clearColor;
    const MeshId box = r.primitive("box"), plane = r.primitive("plane"), cyl = r.primitive("cylinder"),
                 sphere = r.primitive("sphere"), cone = r.primitive("cone"), capsule = r.primitive("capsule");
    // Static: blocks of 42 m (30 m lots and 12 m streets), each with a ground tile, four buildings with a
    // roof box, four trees and four street lights; 8 x 12 blocks around the start.
    const float block = 42;
    int n = 0;
    // A block adds 1 + 4 * 5 = 21 items, and the limit is tested only between blocks: after 95
    // blocks there are 1995, so the last one is still built and the total is 2016.
    for (int bx = -4; bx < 4; ++bx)
        for (int bz = -2; bz < 10 && p.items.size() < 2000; ++bz) {
            float cx = (static_cast<float>(bx) + 0.5f) * block, cz = (static_cast<float>(bz) + 0.5f) * block;
            p.items.push_back(
                {plane, Mat4::trs({cx, 0, cz}, {}, {block / 10, 1, block / 10}), {0.42f, 0.62f, 0.36f, 1}});
            for (int k = 0; k < 4; ++k, ++n) {
                // Bit 0 of k picks the side in x and bit 1 the side in z, so k = 0 to 3 visits the
                // four corners of the block.
                float lx = cx + ((k & 1) ? 7.5f : -7.5f), lz = cz + ((k & 2) ? 7.5f : -7.5f);
                // Heights run from 8 to 40 and widths from 10 to 13. At most 6.5 m to either side
                // of a centre 7.5 m out keeps neighbouring buildings at least 2 m apart.
                float h = 8 + hash01(n) * 32, w = 10 + hash01(n + 500) * 3;
                Color c{0.55f + 0.4f * hash01(n + 1), 0.55f + 0.3f * hash01(n + 2),
                        0.6f + 0.3f * hash01(n + 3), 1};
                p.items.push_back({box, Mat4::trs({lx, h / 2, lz}, {}, {w, h, w}), c});
                // Centred 1 m above the roof and 2 m high, so it rests on the building.
                p.items.push_back(
                    {box, Mat4::trs({lx, h + 1, lz}, {}, {w * 0.4f, 2, w * 0.4f}), {0.5f, 0.5f, 0.55f, 1}});
                float tx = cx + ((k & 1) ? 16.5f : -16.5f), tz = cz + ((k & 2) ? 8.0f : -8.0f);
                p.items.push_back({cyl, Mat4::trs({tx, 1, tz}, {}, {0.4f, 1, 0.4f}), {0.45f, 0.3f, 0.2f, 1}});
                p.items.push_back({n % 3 ? sphere : cone,
                                   Mat4::trs({tx, 3.2f, tz}, {}, {2.6f, 2.6f, 2.6f}),
                                   {0.2f, 0.58f, 0.25f, 1}});
                // The lamp takes the tree's offsets from the block centre with x and z swapped:
                // for k = 1 the tree stands at (16.5, -8) and the lamp at (-8, 16.5), beside the
                // other street.
                p.items.push_back({cyl,
                                   Mat4::trs({tz - cz + cx, 2.5f, tx - cx + cz}, {}, {0.15f, 2.5f, 0.15f}),
                                   {0.3f, 0.3f, 0.35f, 1}});
            }
        }
    // Moving: a creature of 40 parts and 60 car bodies and wheels.
    city->firstMoving = p.items.size();
    // The first 40 must be the creature's parts and the other 60 the cars, because animate tells
    // them apart by index. The matrices here, like the shadow and particle positions below, are
    // placeholders until animate has run.
    for (int i = 0; i < 100; ++i)
        p.items.push_back(
            {i < 40 ? (i % 3 ? capsule : sphere) : box, Mat4{}, {0.8f, 0.3f + 0.005f * i, 0.2f, 1}});
    for (int i = 0; i < 60; ++i) p.shadows.push_back({{0, 0, 0}, 1.5f});
    for (int i = 0; i < 150; ++i) p.particles.push_back({{0, 0, 0}, 1.2f, {1, 0.5f, 0.1f, 0.7f}});
    for (int i = 0; i < 8; ++i) {
        UiQuad q;
        q.x = 20 + i * 110.0f;
        q.y = 20;
        q.w = q.h = 90;
        // Uses entries 4 to 11, so the list of built-in names must hold at least twelve.
        q.sprite = builtinSpriteNames()[i + 4];
        city->hud.emplace_back(q);
    }
    UiQuad bar;
    bar.x = 20;
    bar.y = 660;
    bar.w = 400;
    bar.h = 30;
    bar.sprite = "bar";
    bar.fillAmount = 0.7f;
    city->hud.emplace_back(bar);
    city->hud.emplace_back(UiText{900, 640, 360, 60, "Score 12345", 36, {1, 1, 1, 1}, 5, true});
    return city;
}

void animate(City& c, float t) {
    FramePass& p = c.pass;
    for (size_t i = c.firstMoving; i < p.items.size(); ++i) {
        auto k = static_cast<float>(i - c.firstMoving);
        // Creature parts sway about a point near (0, z = 10), each higher than the last. Cars
        // advance 10 m a second and wrap after 300 m, between z = -20 and 280; at t = 0 the first
        // car, k = 40, is at 280 - 20 = 260.
        Vec3 pos = k < 40 ? Vec3{std::sin(t + k * 0.2f) * 3, 4 + k * 0.3f, 10 + std::cos(t + k) * 2}
                          : Vec3{(i % 2) ? 4.0f : -4.0f, 0.8f, std::fmod(t * 10 + k * 7, 300.0f) - 20};
        p.items[i].model =
            Mat4::trs(pos, Quat::euler({0, t * 30 + k, 0}), k < 40 ? Vec3{1.5f, 2, 1.5f} : Vec3{2, 1.2f, 4});
    }
    // Shadow i belongs to car k = i + 40 and repeats its formula, so the two must be changed
    // together. The lanes agree because 40 and firstMoving (2016) are both even, which gives the
    // shadow's index and the car's item index the same parity.
    for (size_t i = 0; i < p.shadows.size(); ++i)
        p.shadows[i].position = {(i % 2) ? 4.0f : -4.0f, 0,
                                 std::fmod(t * 10 + static_cast<float>(i + 40) * 7, 300.0f) - 20};
    // Only the height changes with time: it climbs from 10 towards 18 at 3 m a second and wraps,
    // so particle 100 starts at 10 + (10 mod 8) = 12.
    for (size_t i = 0; i < p.particles.size(); ++i)
        p.particles[i].position = {std::sin(i * 1.7f) * 2, 10 + std::fmod(t * 3 + i * 0.1f, 8.0f),
                                   12 + std::cos(i * 0.9f) * 2};
}

void BM_RenderCityFrame(benchmark::State& state) {
    auto city = makeCity(state);
    if (!city) return;
    RenderBackend& r = *city->renderer;
    float t = 0;
    double ms = 0;
    RenderStats stats;
    for (auto _ : state) {
        animate(*city, t += 1.0f / 60);
        r.beginFrame(1280, 720);
        r.drawPass(city->pass);
        // Drawn after the 3D pass so that the HUD lies on top of it.
        if (state.range(0)) r.drawUi(city->hud, 1);
        r.endFrame();
        // Summed here and averaged after the loop, while stats keeps only the last frame's counts.
        ms += r.lastGpuMs();
        stats = r.lastStats();
    }
    state.counters["render_ms"] = benchmark::Counter(ms / static_cast<double>(state.iterations()));
    state.counters["drawn"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time is needed because rasterising may run on other threads, whose work the main thread's
// processor time would miss; the fps rate is taken from the same clock.
BENCHMARK(BM_RenderCityFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A menu: a full-screen backdrop, a panel, twelve creature cards with icons, locks and captions.
void BM_RenderMenuFrame(benchmark::State& state) {
    std::string why;
    auto window = Window::create(true, 1280, 720, &why);
    if (!window) {
        state.SkipWithError(("no offscreen context: " + why).c_str());
        return;
    }
    auto r = makeGlesRenderer(*window);
    std::vector<UiItem> ui;
    // Appends to ui, whose order is back to front: backdrop, panel, then each card followed by its
    // icon, lock and caption.
    auto quad = [&](float x, float y, float w, float h, Color c, const char* sprite) {
        UiQuad q;
        q.x = x;
        q.y = y;
        q.w = w;
        q.h = h;
        q.color = c;
        q.sprite = sprite;
        ui.emplace_back(q);
    };
    quad(0, 0, 1280, 720, {0.12f, 0.16f, 0.3f, 1}, "");
    quad(80, 60, 1120, 600, {0, 0, 0, 0.35f}, "panel");
    for (int i = 0; i < 12; ++i) {
        // i / 6 is divided as integers before the cast, which gives row 0 or 1: card 7 is column
        // 1, row 1, at x = 300, y = 120.
        float x = 120 + static_cast<float>(i % 6) * 180, y = 380 - static_cast<float>(i / 6) * 260;
        quad(x, y, 160, 220, {0.95f, 0.65f, 0.15f, 1}, "rounded");
        quad(x + 20, y + 70, 120, 120, {1, 1, 1, 1}, i % 3 == 0 ? "dino" : i % 3 == 1 ? "gorilla" : "snake");
        // The first four cards stay unlocked, so eight locks are drawn.
        if (i > 3) quad(x + 110, y + 170, 40, 40, {1, 1, 1, 0.9f}, "lock");
        ui.emplace_back(
            UiText{x, y + 10, 160, 50, "Creature " + std::to_string(i + 1), 22, {1, 1, 1, 1}, 4, true});
    }
    ui.emplace_back(UiText{0, 640, 1280, 70, "CHOOSE YOUR CREATURE", 48, {1, 1, 1, 1}, 4, true});
    for (auto _ : state) {
        r->beginFrame(1280, 720);
        r->drawUi(ui, 1);
        r->endFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace colossal
