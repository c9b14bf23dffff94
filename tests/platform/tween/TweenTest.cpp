/*
 * Runs position and rotation tweens through a real engine, frame by frame, and looks at where the
 * objects end up. A Tween call registers the motion with the TweenSystem, engine.frame moves it on
 * by scaled game time, and the tests read the object's transform and the number of tweens still
 * running. Results are exact where a tween lands on its target and approximate on the way there.
 * RotationTween is a component instead, with its own rest rotation, and is tested last.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/tween/RotationTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace colossal {
namespace {

// Tests count in these frames: half a second is 30 of them.
constexpr double kFrame = 1.0 / 60;

class Tweens : public ::testing::Test {
protected:
    // The system is added before the scene opens. The objects belong to the scene, and moving its
    // unique_ptr into the engine does not move the scene itself, so a and b stay valid.
    void SetUp() override {
        engine.addSystem(std::make_unique<TweenSystem>());
        auto scene = std::make_unique<Scene>("T");
        a = scene->createObject("A");
        b = scene->createObject("B");
        engine.openScene(std::move(scene));
    }
    void TearDown() override { engine.setTimeScale(1); }
    void run(double seconds, double dt = kFrame) {
        // Adding 0.5 rounds to the nearest whole frame. Were 0.5 / kFrame to come out a hair below
        // 30, plain truncation would run 29 frames and the exact landing checks would fail.
        for (int n = static_cast<int>(seconds / dt + 0.5); n > 0; --n) engine.frame(dt);
    }
    Vec3 pos(Object* o) const { return o->transform().localPosition(); }
    TweenSystem& tweens() { return *engine.system<TweenSystem>(); }

    Engine engine;
    // Not owned: once a test destroys the object this pointer must not be used, and the object is
    // looked up by path instead.
    Object* a = nullptr;
    Object* b = nullptr;
};

void expectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(Tweens, LinearReachesMidpointHalfwayAndLandsExactlyOnTarget) {
    // Start and target chosen so that start + (target - start) * 1 misses the target in float.
    a->transform().setLocalPosition({123.456f, -2.7f, 0.1f});
    const Vec3 target{0.7f, 2.9f, -0.01f};
    Tween::moveLocal(*a, target, 1.0f, Ease::linear);
    run(0.5);
    // Halfway on each axis: (123.456 + 0.7) / 2 = 62.078, (-2.7 + 2.9) / 2 = 0.1 and (0.1 - 0.01)
    // / 2 = 0.045.
    expectNear(pos(a), {62.078f, 0.1f, 0.045f});
    run(0.5);
    EXPECT_EQ(pos(a), target);  // not merely close: later code compares stop positions
    // The tween leaves the system in the same frame in which it lands, not one later.
    EXPECT_EQ(tweens().running(), 0u);
}

TEST_F(Tweens, ElasticOvershootsThenEndsExactlyAndLeavesOtherAxesFree) {
    Tween::moveLocalX(*a, 100, 0.5f, Ease::easeOutElastic);
    float highest = 0;
    // Half a second is 30 frames, so 29 stop just short of the landing.
    for (int i = 0; i < 29; ++i) {
        engine.frame(kFrame);
        highest = std::max(highest, pos(a).x);
        // Writes x back unchanged. A tween of x alone must keep these y and z values to the end;
        // one that stored the whole position at its start would put them back to 0.
        if (i == 10) a->transform().setLocalPosition({pos(a).x, 7, 3});  // someone else moves y and z
    }
    EXPECT_GT(highest, 110);   // a real elastic overshoot, not rounding
    EXPECT_NE(pos(a).x, 100);  // one frame short of the end it is still settling
    engine.frame(kFrame);
    EXPECT_EQ(pos(a), (Vec3{100, 7, 3}));
}

TEST_F(Tweens, EaseCurvesAndNames) {
    EXPECT_EQ(easeByName("linear"), Ease::linear);
    EXPECT_EQ(easeByName("easeOutElastic"), Ease::easeOutElastic);
    EXPECT_EQ(easeByName("easeInBounce"), Ease::linear);  // unknown: warned, then linear
    // Both ends are exact for either curve, and progress past 1 is held at 1, so a long last frame
    // cannot carry an object beyond its target.
    for (Ease e : {Ease::linear, Ease::easeOutElastic}) {
        EXPECT_EQ(evaluate(e, 0), 0);
        EXPECT_EQ(evaluate(e, 1), 1);
        EXPECT_EQ(evaluate(e, 1.5f), 1);
    }
    EXPECT_FLOAT_EQ(evaluate(Ease::linear, 0.25f), 0.25f);
    EXPECT_GT(evaluate(Ease::easeOutElastic, 0.1f), 1);          // shoots past early...
    EXPECT_NEAR(evaluate(Ease::easeOutElastic, 0.9f), 1, 0.01);  // ...and has settled near the end
}

TEST_F(Tweens, NewTweenOfTheSameKindReplacesTheRunningOne) {
    struct Case {
        const char* name;
        // Plain function pointers suffice because the lambdas in the table capture nothing.
        void (*first)(Object&);
        void (*second)(Object&);
        Vec3 position;  // after both: the second's target, and what the first left behind
        Vec3 euler;
    };
    // The first tween gets half its time and the second all of its own. In the x then y row x has
    // reached 5 when y takes over, and stays there, hence {5, 8, 0}. In the z then whole move row
    // the second starts from z = 5 and still ends at {1, 2, 3}.
    const Case cases[] = {
        {"move then move",
         [](Object& o) {
             Tween::moveLocal(o, {10, 0, 0}, 1, Ease::linear);
         },
         [](Object& o) {
             Tween::moveLocal(o, {0, 0, -10}, 1, Ease::linear);
         },
         {0, 0, -10},
         {0, 0, 0}},
        {"x then y: one axis is a move too",
         [](Object& o) { Tween::moveLocalX(o, 10, 1, Ease::linear); },
         [](Object& o) { Tween::moveLocalY(o, 8, 1, Ease::linear); },
         {5, 8, 0},
         {0, 0, 0}},
        {"z then whole move",
         [](Object& o) { Tween::moveLocalZ(o, 10, 1, Ease::linear); },
         [](Object& o) {
             Tween::moveLocal(o, {1, 2, 3}, 1, Ease::linear);
         },
         {1, 2, 3},
         {0, 0, 0}},
        {"rotate then rotate",
         [](Object& o) {
             Tween::rotateLocal(o, {0, 90, 0}, 1, Ease::linear);
         },
         [](Object& o) {
             Tween::rotateLocal(o, {0, 10, 0}, 1, Ease::linear);
         },
         {0, 0, 0},
         {0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one object, so each must start from the same pose.
        a->transform().setLocalPosition({});
        a->transform().setLocalRotation({});
        c.first(*a);
        run(0.5);
        c.second(*a);
        // No frame has run since the second call, so the replacement happens in the call itself.
        EXPECT_EQ(tweens().running(), 1u);
        run(1.0);
        expectNear(pos(a), c.position);
        expectNear(a->transform().localEulerAngles(), c.euler, 1e-3f);
        run(1.0);  // nothing left over from the first tween moves it afterwards
        expectNear(pos(a), c.position);
        EXPECT_EQ(tweens().running(), 0u);
    }
}

TEST_F(Tweens, ReplacedMoveHeadsForTheNewTargetAtOnce) {
    Tween::moveLocal(*a, {10, 0, 0}, 1, Ease::linear);
    run(0.5);
    Tween::moveLocal(*a, {0, 0, 0}, 1, Ease::linear);
    engine.frame(kFrame);
    EXPECT_LT(pos(a).x, 5);  // newest target wins, starting from where the first left it
    // The new tween goes from 5 to 0 in one second, so one frame takes it to 5 - 5/60, about 4.92.
    // The old one would have gone up to about 5.17.
    EXPECT_GT(pos(a).x, 4.8f);
}

TEST_F(Tweens, MoveAndRotateOnOneObjectRunTogether) {
    Tween::moveLocal(*a, {0, 0, 10}, 1, Ease::linear);
    Tween::rotateLocal(*a, {0, 90, 0}, 1, Ease::linear);
    // A move and a turn are different kinds, so neither replaces the other and both are counted.
    EXPECT_EQ(tweens().running(), 2u);
    run(0.5);
    expectNear(pos(a), {0, 0, 5});
    EXPECT_NEAR(a->transform().localEulerAngles().y, 45, 1e-2);
    run(0.5);
    EXPECT_EQ(pos(a), (Vec3{0, 0, 10}));
    expectNear(a->transform().localEulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(Tweens, ElasticTurnOvershootsTheTargetAngle) {
    Tween::rotateLocal(*a, {0, 40, 0}, 0.5f, Ease::easeOutElastic);
    float highest = 0;
    // Again one frame short of the 30 that half a second takes; the peak must pass the target of
    // 40 by more than 5 degrees.
    for (int i = 0; i < 29; ++i) {
        engine.frame(kFrame);
        highest = std::max(highest, a->transform().localEulerAngles().y);
    }
    EXPECT_GT(highest, 45);
    engine.frame(kFrame);
    EXPECT_NEAR(a->transform().localEulerAngles().y, 40, 1e-3);
}

TEST_F(Tweens, FollowGameTimeSoAZeroScaleHoldsThem) {
    Tween::moveLocal(*a, {10, 0, 0}, 1, Ease::linear);
    run(0.25);
    engine.setTimeScale(0);
    // Two seconds of frames at scale 0 add no game time, so x stays at the 2.5 reached in the
    // first quarter second.
    run(2.0);
    EXPECT_NEAR(pos(a).x, 2.5f, 1e-4);
    engine.setTimeScale(0.5f);
    run(1.0);  // half a second of game time
    EXPECT_NEAR(pos(a).x, 7.5f, 1e-3);
    engine.setTimeScale(1);
    run(0.25);
    // Game time is now 0.25 + 0.5 + 0.25 = 1 second, and the landing is exact in spite of the
    // changes of scale.
    EXPECT_EQ(pos(a).x, 10);
}

TEST_F(Tweens, DestroyedObjectEndsItsTweensSilentlyAndOthersGoOn) {
    Tween::moveLocal(*a, {10, 0, 0}, 1, Ease::linear);
    Tween::rotateLocal(*a, {0, 90, 0}, 1, Ease::linear);
    Tween::moveLocal(*b, {0, 10, 0}, 1, Ease::linear);
    run(0.25);
    // Ends both the move and the turn of this object, which leaves one of the three tweens. From
    // here on `a` must not be used.
    engine.destroy(a);
    run(0.25);
    EXPECT_EQ(engine.find("/A"), nullptr);
    EXPECT_EQ(tweens().running(), 1u);
    run(0.5);
    // 0.25 + 0.25 + 0.5 seconds have passed, so the other object finishes on time, undisturbed.
    EXPECT_EQ(pos(b), (Vec3{0, 10, 0}));
}

TEST_F(Tweens, HiddenObjectPausesItsTweenAndCancelStopsItWhereItIs) {
    Tween::moveLocal(*a, {10, 0, 0}, 1, Ease::linear);
    run(0.25);
    a->setActive(false);
    // The hidden second is not made up later: a quarter second after the object returns, x is 5
    // and not 10.
    run(1.0);
    EXPECT_NEAR(pos(a).x, 2.5f, 1e-4);
    a->setActive(true);
    run(0.25);
    EXPECT_NEAR(pos(a).x, 5, 1e-4);
    Tween::cancel(*a);
    run(1.0);
    EXPECT_NEAR(pos(a).x, 5, 1e-4);
}

TEST_F(Tweens, ZeroDurationLandsAtOnce) {
    Tween::moveLocalY(*a, 4, 0, Ease::easeOutElastic);
    // No frame has run, so the call itself puts the object on its target and leaves nothing
    // running.
    EXPECT_EQ(pos(a), (Vec3{0, 4, 0}));
    EXPECT_EQ(tweens().running(), 0u);
}

TEST_F(Tweens, RotationTweenRocksAboutItsRestAndReturnsToItWhenDisabled) {
    a->transform().setLocalEulerAngles({0, 30, 0});
    const Quat rest = a->transform().localRotation();
    auto* rock = a->addComponent<RotationTween>();  // enabled at once: the object is live
    rock->angles = {0, 0, 8};
    rock->period = 0.4f;
    run(0.1, 0.02);  // a quarter swing: the full amplitude, about the object's own axis
    // The swing is multiplied on the right of the rest rotation, which turns it about the object's
    // own z axis, already turned by 30 degrees, and not about the parent's. Five steps of 0.02 are
    // a quarter of the 0.4 second period.
    EXPECT_LT(angleBetween(a->transform().localRotation(), rest * Quat::euler({0, 0, 8})), 1e-2);
    run(0.2, 0.02);  // three quarters: the other side
    EXPECT_LT(angleBetween(a->transform().localRotation(), rest * Quat::euler({0, 0, -8})), 1e-2);
    rock->setEnabled(false);
    EXPECT_LT(angleBetween(a->transform().localRotation(), rest), 1e-3);

    // The rest is the rotation of the first enabling, even if the object was turned in between.
    a->transform().setLocalEulerAngles({0, 120, 0});
    rock->setEnabled(true);
    // Takes the object away from its rest again, so that the return caused by hiding it can be
    // seen.
    run(0.1, 0.02);
    a->setActive(false);
    EXPECT_LT(angleBetween(a->transform().localRotation(), rest), 1e-3);
}

}  // namespace
}  // namespace colossal
