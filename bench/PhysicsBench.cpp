// One physics step of a city: 2000 static box colliders (buildings, props) and 100 dynamic bodies.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace colossal {
namespace {

// Sets up a physics world in its constructor and advances it one engine frame per call, steering
// the creatures and placing the walkers before each step. The engine owns the scene and its
// objects; the scene pointer and the two lists only refer to them and are valid as long as the
// engine. One benchmark times the stepping with and without walkers, the other casts short rays
// down into the settled world without stepping it.
struct City {
    Engine engine;
    Scene* scene = nullptr;
    std::vector<RigidBody*> bodies;
    std::vector<Object*> walkers;  // static colliders moved by code, as pedestrians are

    explicit City(int walkerCount) {
        engine.addSystem(std::make_unique<PhysicsSystem>());
        auto s = std::make_unique<Scene>("City");
        // The pointer is taken before the move, which leaves s empty; the scene itself stays where
        // it is.
        scene = s.get();
        engine.openScene(std::move(s));
        Object* ground = scene->createObject("Ground");
        ground->transform().setLocalPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({400, 1, 400});
        // 2000 statics: 45 x 45 blocks, some buildings, the rest small props, under a few parents.
        Object* blocks = scene->createObject("Blocks");
        for (int i = 0; i < 2000; ++i) {
            Object* o = scene->createObject("S" + std::to_string(i), blocks);
            // Columns run from i % 45 and rows from i / 45, 8 m apart: i = 100 is column 10, row
            // 2, at x = -100, z = -164.
            float x = -180 + 8.0f * (i % 45), z = -180 + 8.0f * (i / 45);
            bool building = i % 3 == 0;
            Vec3 size = building ? Vec3{5, 12, 5} : Vec3{1, 1.5f, 1};
            o->transform().setLocalPosition({x, size.y / 2, z});
            o->transform().setLocalRotation(Quat::euler({0, 15.0f * (i % 7), 0}));
            o->addComponent<BoxCollider>()->setSize(size);
        }
        // 100 dynamic bodies in the streets between the blocks: props knocked over and a creature or two.
        for (int i = 0; i < 100; ++i) {
            Object* o = scene->createObject("D" + std::to_string(i));
            // Bodies stand 32 m apart, and starting at -176 instead of -180 puts them halfway
            // between the static blocks, so none starts inside one.
            float x = -176 + 8.0f * (i % 10) * 4, z = -176 + 8.0f * (i / 10) * 4;
            o->transform().setLocalPosition({x, 1.0f + (i % 5), z});
            if (i % 10 == 0) {
                auto* c = o->addComponent<CapsuleCollider>();
                c->setCenter({0, 1, 0});
            } else {
                o->addComponent<BoxCollider>()->setSize({0.8f, 0.8f, 0.8f});
            }
            RigidBody* rb = o->addComponent<RigidBody>();
            if (i % 10 == 0) rb->constraints = RigidBody::FreezeRotation;
            // Every body is added in order of i, so the capsules sit at indices 0, 10, 20 and so
            // on; frame() relies on this when it steps through the list by ten.
            bodies.push_back(rb);
        }
        for (int i = 0; i < walkerCount; ++i) {
            Object* o = scene->createObject("W" + std::to_string(i));
            o->addComponent<CapsuleCollider>();
            walkers.push_back(o);
        }
        // This is 150 * 0.02 = 3 simulated seconds. The first call also moves the walkers off
        // their shared starting point before the first step.
        for (int i = 0; i < 150; ++i) frame(i);  // everything lands
    }

    void frame(int n) {
        // The creatures drive themselves every step; pedestrians are walked along by code.
        for (size_t i = 0; i < bodies.size(); i += 10) bodies[i]->setVelocity({3 * std::sin(n * 0.01f), 0, 3});
        for (size_t i = 0; i < walkers.size(); ++i) {
            // Each walker circles its own centre at a radius of 1 m, 0.02 radians a step, with its
            // index as phase so that they do not move in unison.
            float a = 0.02f * n + static_cast<float>(i);
            walkers[i]->transform().setPosition({-176 + 4.0f * static_cast<float>(i) + std::sin(a), 1, -172 + std::cos(a)});
        }
        engine.frame(0.02);
    }
};

void BM_CityStep(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) city.frame(n++);
    state.SetLabel("2000 static, 100 dynamic, " + std::to_string(state.range(0)) + " moved statics");
}
BENCHMARK(BM_CityStep)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_GroundCheckRay(benchmark::State& state) {
    City city(0);
    auto* physics = city.engine.system<PhysicsSystem>();
    RaycastHit hit;
    float x = 0;
    for (auto _ : state) {
        // The ray moves along x and wraps from just past 170 to -170, so successive casts meet
        // different places. Each starts 0.5 m above the ground's top and reaches 0.5 m below it.
        x = x > 170 ? -170 : x + 0.37f;
        benchmark::DoNotOptimize(physics->raycast({x, 0.5f, 2}, {0, -1, 0}, 1.0f, kAllLayers, &hit));
    }
}
BENCHMARK(BM_GroundCheckRay)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace colossal
