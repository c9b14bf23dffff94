/*
 * Checks dampTowards, and Animator::setFloat with a damp time, against the closed formula of
 * lawLeft. The animator tests run no frames, since time reaches the damping through the dt passed
 * on each call. The free function keeps its velocity in a variable of the caller, the animator
 * keeps its own for the parameter, and in both cases it must carry over from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestRig.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Damp.h"
#include "platform/core/Engine.h"

namespace colossal::test {
namespace {

// The law of Damp.h: from rest, the distance left after t is (1 + w t) e^(-w t), w = 2 / dampTime.
double lawLeft(double dampTime, double t) {
    // After one damp time w t is 2, leaving 3 e^-2 = 0.41 of the distance.
    double w = 2 / dampTime;
    return (1 + w * t) * std::exp(-w * t);
}

struct DampCase {
    float dampTime, dt;
    int steps;
    float from, to;
};

// An animator with one float parameter.
class DampRig : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>("T");
        anim = scene->createObject("A")->addComponent<Animator>();
        anim->setController(makeController(R"({ "kind": "animator", "entry": "S",
            "parameters": [ { "name": "Forward", "type": "float" } ], "states": [ { "name": "S", "clip": "rest" } ] })"));
        engine.openScene(std::move(scene));
    }
    Engine engine;
    Animator* anim = nullptr;
};

class DampedFloat : public DampRig, public ::testing::WithParamInterface<DampCase> {};

TEST_P(DampedFloat, ApproachesTheTargetAsTheLawSays) {
    const DampCase c = GetParam();
    // The plain set also clears the velocity, and the law assumes a start from rest.
    anim->setFloat("Forward", c.from);
    for (int i = 0; i < c.steps; ++i) anim->setFloat("Forward", c.to, c.dampTime, c.dt);
    // For the row from 1 to -1, ten steps of 0.05 make one damp time of 0.5, so the value is -1 +
    // 2 * 0.406 = -0.19.
    double expected = c.to + (c.from - c.to) * lawLeft(c.dampTime, c.dt * c.steps);
    EXPECT_NEAR(anim->getFloat("Forward"), expected, 1e-4 * std::fabs(c.from - c.to));
}

INSTANTIATE_TEST_SUITE_P(Cases, DampedFloat,
                         ::testing::Values(DampCase{0.1f, 0.02f, 5, 0, 1},   // one damp time: 59% of the way
                                           DampCase{0.1f, 0.02f, 15, 0, 1},  // three: 98%
                                           DampCase{0.1f, 1 / 60.f, 20, 0, 1},
                                           DampCase{0.5f, 0.05f, 10, 1, -1},
                                           DampCase{0.25f, 0.25f, 1, 0, 2},  // one step of a whole damp time
                                           DampCase{0.1f, 0.5f, 1, 0, 1},    // a step much longer than it
                                           DampCase{2.0f, 0.02f, 50, 0.5f, 0.25f}));

TEST(DampLaw, ReachesWithinOnePercentBetweenThreeAndThreeAndAHalfDampTimes) {
    for (float dampTime : {0.05f, 0.1f, 1.0f}) {
        float v = 0, vel = 0;
        // Scaling the step makes 300 steps three damp times in each round: 7 e^-6 = 0.017 is left,
        // above 1%. Fifty more make 3.5, where 8 e^-7 = 0.007 is left.
        const float dt = dampTime / 100;
        for (int i = 0; i < 300; ++i) v = dampTowards(v, 1, vel, dampTime, dt);
        EXPECT_GT(1 - v, 0.01f) << dampTime;
        for (int i = 0; i < 50; ++i) v = dampTowards(v, 1, vel, dampTime, dt);
        EXPECT_LT(1 - v, 0.01f) << dampTime;
        EXPECT_LE(v, 1.0f);
    }
}

// One step of 0.1 s and ten of 0.01 s must agree in value and velocity, so frame rate does not
// affect the motion.
TEST(DampLaw, StepSizeDoesNotChangeTheResult) {
    float coarse = 0, coarseVel = 0, fine = 0, fineVel = 0;
    coarse = dampTowards(coarse, 1, coarseVel, 0.1f, 0.1f);
    for (int i = 0; i < 10; ++i) fine = dampTowards(fine, 1, fineVel, 0.1f, 0.01f);
    EXPECT_NEAR(coarse, fine, 1e-5);
    EXPECT_NEAR(coarseVel, fineVel, 1e-4);
}

TEST(DampLaw, NoDampTimeSetsAtOnceAndNoTimeChangesNothing) {
    float vel = 3;
    EXPECT_FLOAT_EQ(dampTowards(0.2f, 0.9f, vel, 0, 0.02f), 0.9f);
    EXPECT_FLOAT_EQ(vel, 0);
    vel = 0;
    EXPECT_FLOAT_EQ(dampTowards(0.2f, 0.9f, vel, 0.1f, 0), 0.2f);
}

// The bare formula would carry this start to about 1.58 in one step, so the result has to be held
// at the target.
TEST(DampLaw, NeverPassesTheTargetEvenWithSpeedTowardIt) {
    float v = 0.9f, vel = 50;  // rushing at the target
    v = dampTowards(v, 1, vel, 0.1f, 0.02f);
    EXPECT_LE(v, 1.0f);
}

TEST_F(DampRig, PlainSetDropsTheDampedVelocity) {
    // Three steps bring the value to about 0.34 and leave it moving toward 1.
    for (int i = 0; i < 3; ++i) anim->setFloat("Forward", 1, 0.1f, 0.02f);
    anim->setFloat("Forward", 0);
    // Damping toward where it already is keeps it there: no speed left over from before.
    anim->setFloat("Forward", 0, 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(anim->getFloat("Forward"), 0);
}

}  // namespace
}  // namespace colossal::test
