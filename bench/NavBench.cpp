// Navigation cost in a city: 10 × 10 blocks of 30 m buildings between 10 m streets (400 × 400 m at
// 1 m cells), 40 people walking to random street points and picking a new one on arrival.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavPathfinder.h"
#include "platform/nav/NavSystem.h"

namespace colossal {
namespace {

// Builds a square city of box obstacles and times three things in it: whole engine frames with
// walking agents, rebuilding the navigation grid, and one long search. The benchmarks share city()
// and a generator with a fixed seed, so every run has the same layout and draws the same sequence
// of numbers. The scene goes to the engine before the grid is asked for, and building the scene
// stays outside the timed loops.
constexpr int kBlocks = 10;
// The half width is 10 * 40 / 2 = 200, so the city spans -200 to 200 on x and z. A 30 m building
// in a 40 m pitch leaves 5 m on each side, which makes the 10 m street.
constexpr float kPitch = 40, kBuilding = 30, kHalfCity = kBlocks * kPitch / 2;

struct Lcg {
    unsigned s = 12345;
    float next() {  // 0..1
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays
        // below 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

// A point on a street: on one of the lines between blocks, anywhere along it.
Vec3 streetPoint(Lcg& r) {
    // Eleven lines bound ten blocks, at -200, -160 and so on up to 200: a draw of 0.5 gives
    // floor(5.5) = 5 and the line at 0.
    const float line = -kHalfCity + kPitch * std::floor(r.next() * (kBlocks + 1));
    const float along = -kHalfCity + r.next() * 2 * kHalfCity;
    return r.next() < 0.5f ? Vec3{line, 0, along} : Vec3{along, 0, line};
}

std::unique_ptr<Scene> city(int people, Lcg& r, std::vector<Object*>* walkers) {
    auto scene = std::make_unique<Scene>("City");
    for (int i = 0; i < kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j) {
            Object* b = scene->createObject("B" + std::to_string(i) + "_" + std::to_string(j));
            b->transform().setPosition(
                {-kHalfCity + kPitch * (i + 0.5f), 0, -kHalfCity + kPitch * (j + 0.5f)});
            b->addComponent<NavObstacle>()->size = {kBuilding, 20, kBuilding};
        }
    for (int i = 0; i < people; ++i) {
        Object* p = scene->createObject("P" + std::to_string(i));
        p->transform().setPosition(streetPoint(r));
        p->addComponent<NavAgent>()->speed = 3;
        if (walkers) walkers->push_back(p);
    }
    return scene;
}

void BM_NavCityFrame(benchmark::State& state) {
    Engine engine;
    engine.addSystem(std::make_unique<NavSystem>());
    Lcg r;
    std::vector<Object*> people;
    engine.openScene(city(static_cast<int>(state.range(0)), r, &people));
    std::vector<NavAgent*> agents;
    for (Object* p : people) agents.push_back(p->getComponent<NavAgent>());
    for (NavAgent* a : agents) a->setDestination(streetPoint(r));
    engine.frame(1.0 / 60);  // the grid is built here, once
    double worst = 0;
    long replans = 0;
    for (auto _ : state) {
        // This clock covers the engine frame alone, so worst_ms leaves out the choosing of new
        // destinations below, which the time per iteration includes.
        const auto t0 = std::chrono::steady_clock::now();
        engine.frame(1.0 / 60);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, ms);
        for (NavAgent* a : agents)
            if (!a->hasPath() && !a->pathPending()) {
                a->setDestination(streetPoint(r));
                ++replans;
            }
    }
    state.counters["worst_ms"] = worst;
    state.counters["new_routes"] = static_cast<double>(replans);
}
BENCHMARK(BM_NavCityFrame)->Arg(40)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_NavGridBuild(benchmark::State& state) {
    Engine engine;
    engine.addSystem(std::make_unique<NavSystem>());
    Lcg r;
    engine.openScene(city(0, r, nullptr));
    NavSystem& nav = *engine.system<NavSystem>();
    Object* someBuilding = engine.scene()->find("/B0_0");
    for (auto _ : state) {
        // Flipping the state on each pass gives every call of rebuildIfNeeded a change to act on.
        someBuilding->setActive(!someBuilding->activeSelf());  // an obstacle came or went
        nav.rebuildIfNeeded();
    }
    state.counters["cells"] = nav.grid().width() * nav.grid().height();
}
BENCHMARK(BM_NavGridBuild)->Unit(benchmark::kMillisecond);

// The worst single search: corner to corner across the whole city.
void BM_NavCrossCitySearch(benchmark::State& state) {
    Engine engine;
    engine.addSystem(std::make_unique<NavSystem>());
    Lcg r;
    engine.openScene(city(0, r, nullptr));
    NavSystem& nav = *engine.system<NavSystem>();
    nav.rebuildIfNeeded();
    NavPathfinder finder;
    int expanded = 0;
    for (auto _ : state) {
        finder.begin(nav.grid(), {-kHalfCity + 1, -kHalfCity + 1}, {kHalfCity - 1, kHalfCity - 3},
                     nav.grid().needFor(0.5f));
        int budget = 1 << 30;
        finder.run(budget);
        // run counts the budget down through its argument, so the amount missing afterwards is the
        // work done. The budget of 1 << 30 is far above the number of cells, so it does not cut
        // the search short.
        expanded = (1 << 30) - budget;
        benchmark::DoNotOptimize(finder.corners().data());
    }
    state.counters["expanded"] = expanded;
    state.counters["corners"] = static_cast<double>(finder.corners().size());
}
BENCHMARK(BM_NavCrossCitySearch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace colossal
