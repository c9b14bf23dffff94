#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/particles/ParticleEmitter.h"
#include "platform/render/particles/ParticleSystem.h"

namespace colossal {
namespace {

// A particle system and a scene with one emitter object "Fx" at the origin. The defaults give one
// still particle per play that lives 1 s, so each test changes only what it looks at.
class Emitters : public ::testing::Test {
protected:
    Emitters() { engine_.addSystem(std::make_unique<ParticleSystem>()); }

    template <class F>
    ParticleEmitter* open(F setup) {
        auto scene = std::make_unique<Scene>("T");
        auto* e = scene->createObject("Fx")->addComponent<ParticleEmitter>();
        e->loop = false;
        e->duration = 0.1f;
        e->rate = 0;
        e->burst = 1;
        e->speed = {0, 0};
        e->lifetime = {1, 1};
        setup(*e);
        engine_.openScene(std::move(scene));
        return e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60);
    }
    std::vector<Particle> live(const ParticleEmitter& e) const {
        std::vector<Particle> out;
        e.collect(out);
        return out;
    }

    Engine engine_;
};

TEST_F(Emitters, ABurstEmitsExactlyItsCountUpToThePool) {
    struct Case {
        int burst, max, expect;
    };
    for (Case c : {Case{25, 100, 25}, Case{1, 100, 1}, Case{25, 10, 10}, Case{0, 100, 0}}) {
        SCOPED_TRACE(::testing::Message() << "burst " << c.burst << " max " << c.max);
        ParticleEmitter* e = open([&](ParticleEmitter& p) {
            p.burst = c.burst;
            p.maxParticles = c.max;
        });
        frames(1);
        EXPECT_EQ(e->particleCount(), c.expect);
        frames(30);
        EXPECT_EQ(e->particleCount(), c.expect);  // one burst per cycle, and this one has ended
    }
}

TEST_F(Emitters, RateEmitsThatManyPerSecondAndALoopRepeatsItsBurst) {
    struct Case {
        float rate;
        int burst;
        float duration;
        int after;
    };
    // 119 frames are just short of 2 s: rate x 1.983 s, and the bursts at 0, 0.5, 1 and 1.5 s.
    for (Case c :
         {Case{7.5f, 0, 1, 14}, Case{30, 0, 1, 59}, Case{240, 0, 0.25f, 476}, Case{0, 3, 0.5f, 12}}) {
        SCOPED_TRACE(::testing::Message() << "rate " << c.rate << " burst " << c.burst);
        ParticleEmitter* e = open([&](ParticleEmitter& p) {
            p.loop = true;
            p.rate = c.rate;
            p.burst = c.burst;
            p.duration = c.duration;
            p.lifetime = {10, 10};
            p.maxParticles = 1000;
        });
        frames(119);
        EXPECT_NEAR(e->particleCount(), c.after, 1);
    }
}

TEST_F(Emitters, ANonLoopingCycleStopsEmittingAtItsDuration) {
    ParticleEmitter* e = open([](ParticleEmitter& p) {
        p.rate = 60;
        p.burst = 0;
        p.duration = 0.5f;
        p.lifetime = {10, 10};
    });
    frames(60);
    EXPECT_NEAR(e->particleCount(), 30, 1);
    EXPECT_FALSE(e->isEmitting());
    EXPECT_TRUE(e->isPlaying());  // its particles are still alive
}

TEST_F(Emitters, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleEmitter* e = open([](ParticleEmitter& p) {
        p.burst = 10;
        p.lifetime = {0.5f, 0.5f};
    });
    frames(27);  // 0.45 s
    EXPECT_EQ(e->particleCount(), 10);
    frames(6);  // 0.55 s
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isPlaying());

    // A steady stream holds rate x lifetime.
    ParticleEmitter* stream = open([](ParticleEmitter& p) {
        p.loop = true;
        p.rate = 60;
        p.burst = 0;
        p.lifetime = {0.5f, 0.5f};
    });
    frames(120);
    EXPECT_NEAR(stream->particleCount(), 30, 1);
}

TEST_F(Emitters, GravityPullsDownAndNegativeGravityLifts) {
    for (float g : {10.0f, -4.0f, 0.0f}) {
        SCOPED_TRACE(g);
        ParticleEmitter* e = open([&](ParticleEmitter& p) {
            p.gravity = g;
            p.lifetime = {5, 5};
        });
        frames(61);  // 1 s of fall after the frame it was born in
        auto ps = live(*e);
        ASSERT_EQ(ps.size(), 1u);
        EXPECT_NEAR(ps[0].position.y, -0.5f * g, 0.05f * std::fabs(g) + 1e-4f);
        EXPECT_FLOAT_EQ(ps[0].position.x, 0.0f);
        EXPECT_FLOAT_EQ(ps[0].position.z, 0.0f);
    }
}

TEST_F(Emitters, SizeAndColourFollowTheParticlesAge) {
    ParticleEmitter* e = open([](ParticleEmitter& p) {
        p.startSize = 1;
        p.endSize = 3;
        p.startColor = {1, 0, 0, 1};
        p.endColor = {0, 0, 1, 0};
    });
    frames(1);
    auto born = live(*e);
    ASSERT_EQ(born.size(), 1u);
    EXPECT_FLOAT_EQ(born[0].size, 1.0f);
    EXPECT_EQ(born[0].color, (Color{1, 0, 0, 1}));
    frames(30);  // half its life
    auto half = live(*e);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_NEAR(half[0].size, 2.0f, 1e-3f);
    EXPECT_NEAR(half[0].color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(half[0].color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(half[0].color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(half[0].color.g, 0.0f);

    // A bigger object makes bigger particles unless told not to.
    for (bool follow : {true, false}) {
        ParticleEmitter* scaled = open([&](ParticleEmitter& p) {
            p.startSize = p.endSize = 1;
            p.scaleWithObject = follow;
            p.object().transform().setLocalScale({4, 4, 4});
        });
        frames(1);
        EXPECT_FLOAT_EQ(live(*scaled).at(0).size, follow ? 4.0f : 1.0f);
    }
}

TEST_F(Emitters, TimeScaleZeroFreezesEmissionMotionAndAge) {
    ParticleEmitter* e = open([](ParticleEmitter& p) {
        p.loop = true;
        p.rate = 30;
        p.burst = 0;
        p.speed = {2, 2};
        p.lifetime = {0.8f, 0.8f};
    });
    frames(30);
    const auto before = live(*e);
    ASSERT_FALSE(before.empty());
    engine_.setTimeScale(0);
    frames(120);
    const auto frozen = live(*e);
    ASSERT_EQ(frozen.size(), before.size());
    for (size_t i = 0; i < frozen.size(); ++i) {
        EXPECT_EQ(frozen[i].position, before[i].position);
        EXPECT_EQ(frozen[i].color, before[i].color);
    }
    engine_.setTimeScale(1);
    frames(60);
    EXPECT_NEAR(e->particleCount(), 24, 1);
}

TEST_F(Emitters, ThePoolNeverGrowsPastItsSize) {
    ParticleEmitter* e = open([](ParticleEmitter& p) {
        p.loop = true;
        p.rate = 5000;
        p.burst = 300;
        p.lifetime = {5, 5};
        p.maxParticles = 50;
    });
    std::vector<Particle> out;
    for (int i = 0; i < 120; ++i) {
        engine_.frame(1.0 / 60);
        ASSERT_LE(e->particleCount(), 50);
    }
    EXPECT_EQ(e->particleCount(), 50);
    EXPECT_EQ(e->capacity(), 50);
    e->collect(out);
    EXPECT_EQ(out.size(), 50u);
}

TEST_F(Emitters, DirectionsKeepToTheShape) {
    struct Case {
        const char* shape;
        const char* axis;
        float angle;
    };
    for (Case c : {Case{"cone", "forward", 10}, Case{"cone", "up", 30}, Case{"ring", "up", 90},
                   Case{"ring", "forward", 45}, Case{"sphere", "forward", 0}}) {
        SCOPED_TRACE(::testing::Message() << c.shape << " about " << c.axis << " at " << c.angle);
        ParticleEmitter* e = open([&](ParticleEmitter& p) {
            p.setShape(c.shape);
            p.setAxis(c.axis);
            p.angle = c.angle;
            p.burst = 200;
            p.maxParticles = 200;
            p.speed = {1, 1};
            p.object().transform().setLocalEulerAngles({0, 90, 0});  // +Z of the object is world +X
        });
        frames(31);
        const Vec3 axis = std::string(c.axis) == "up" ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
        float lowest = 1, highest = -1;
        for (const Particle& p : live(*e)) {
            float cosine = dot(p.position.normalized(), axis);
            lowest = std::min(lowest, cosine);
            highest = std::max(highest, cosine);
        }
        const float edge = std::cos(c.angle * kDeg2Rad);
        if (std::string(c.shape) == "cone") {
            EXPECT_GE(lowest, edge - 1e-4f);
            // It fills the cone, from the axis to the rim.
            EXPECT_GT(highest, 1 - (1 - edge) * 0.1f);
            EXPECT_LT(lowest, edge + (1 - edge) * 0.1f);
        } else if (std::string(c.shape) == "ring") {
            EXPECT_NEAR(lowest, edge, 1e-4f);
            EXPECT_NEAR(highest, edge, 1e-4f);
        } else {
            EXPECT_LT(lowest, -0.8f);
            EXPECT_GT(highest, 0.8f);
        }
    }
}

TEST_F(Emitters, LocalParticlesMoveWithTheObjectWorldOnesStay) {
    for (bool world : {true, false}) {
        SCOPED_TRACE(world);
        ParticleEmitter* e = open([&](ParticleEmitter& p) {
            p.worldSpace = world;
            p.lifetime = {5, 5};
        });
        frames(1);
        e->transform().setPosition({10, 0, 0});
        frames(1);
        EXPECT_EQ(live(*e).at(0).position, (world ? Vec3{} : Vec3{10, 0, 0}));
    }
}

TEST_F(Emitters, HidingClearsAndShowingPlaysAgain) {
    ParticleEmitter* e = open([](ParticleEmitter& p) {
        p.burst = 5;
        p.lifetime = {5, 5};
    });
    frames(1);
    EXPECT_EQ(e->particleCount(), 5);
    e->object().setActive(false);
    EXPECT_EQ(e->particleCount(), 0);
    frames(1);
    e->object().setActive(true);
    frames(1);
    EXPECT_EQ(e->particleCount(), 5);
    e->stop();
    frames(1);
    e->play();
    frames(1);
    EXPECT_EQ(e->particleCount(), 10);  // a new play keeps what is alive
}

TEST_F(Emitters, ASelfEndingCopyGoesWhenItsLastParticleDiesAndNotBefore) {
    struct Case {
        bool loop, destroyWhenDone;
        bool goneAfterOneSecond;
    };
    // A looping one only ends after Stop; without the flag a spent emitter stays.
    for (Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " destroyWhenDone " << c.destroyWhenDone);
        open([](ParticleEmitter&) {});
        Object* copy = engine_.scene()->createObject("Copy");
        copy->setActive(false);
        auto* e = copy->addComponent<ParticleEmitter>();
        e->loop = c.loop;
        e->duration = 0.1f;
        e->rate = 0;
        e->burst = 3;
        e->lifetime = {1, 1};
        e->destroyWhenDone = c.destroyWhenDone;
        copy->setActive(true);
        Ref<Object> alive = copy;
        frames(57);  // 0.95 s
        ASSERT_TRUE(alive);
        if (!c.loop) {
            EXPECT_EQ(e->particleCount(), 3);
        }
        frames(6);
        EXPECT_EQ(!alive, c.goneAfterOneSecond);
        if (c.loop && alive) {
            e->stop();  // the youngest particles are at most 0.1 s old now
            frames(50);
            EXPECT_TRUE(alive);
            frames(13);
            EXPECT_FALSE(alive);
        }
    }
}

TEST_F(Emitters, TheSystemHandsTheRendererEveryLiveParticle) {
    open([](ParticleEmitter& p) { p.burst = 4; });
    auto* second = engine_.scene()->createObject("Second")->addComponent<ParticleEmitter>();
    second->rate = 0;
    second->burst = 0;
    second->playOnEnable = false;
    auto* third = engine_.scene()->createObject("Third")->addComponent<ParticleEmitter>();
    third->loop = false;
    third->rate = 0;
    third->burst = 6;
    third->play();
    frames(1);
    auto* ps = engine_.system<ParticleSystem>();
    std::vector<Particle> out;
    ps->collect(out);
    EXPECT_EQ(out.size(), 10u);
    EXPECT_EQ(ps->liveParticles(), 10);
    EXPECT_EQ(ps->emitterCount(), 3);
}

TEST(EmitterData, UnknownShapesAndAxesAreDataErrors) {
    ParticleEmitter e;
    const TypeInfo& t = Registry::of<ParticleEmitter>();
    EXPECT_THROW(t.findField("shape")->set(e, "hexagon", nullptr), DataError);
    EXPECT_THROW(t.findField("axis")->set(e, "sideways", nullptr), DataError);
    EXPECT_THROW(t.findField("lifetime")->set(e, Json::array({2, 1}), nullptr), DataError);
    t.findField("lifetime")->set(e, 0.75, nullptr);
    EXPECT_EQ(e.lifetime, (FloatRange{0.75f, 0.75f}));
    t.findField("speed")->set(e, Json::array({1, 3}), nullptr);
    EXPECT_EQ(t.findField("speed")->get(e), Json::array({1.0f, 3.0f}));
}

}  // namespace
}  // namespace colossal
