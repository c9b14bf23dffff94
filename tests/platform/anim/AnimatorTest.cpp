/*
 * Drives an Animator through a real Engine and checks its states, parameters, fades, events and
 * hiding. A test states its controller as JSON; open builds a scene with a rig, a child leg, a
 * probe and the animator and hands it to the engine, and run then advances frames of 0.1 s.
 * Results are read from the animator, from the leg's pose through legOffsetX and from the probe's
 * counters. Clips other than "two" last 1 s, so at normal speed ten frames make one loop and the
 * numbers can be followed by hand.
 */
#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace colossal::test {

namespace {

// A rig with one animated leg; frames of 0.1 s so normalised times read as tenths.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { engine.addSystem(std::make_unique<AnimationSystem>()); }

    // Must run before run or legOffsetX, which use what it fills in. The leg gets its pose before
    // the controller is set and the scene opened, so the rotation that legOffsetX takes as rest is
    // in place when playing begins. The scene is moved into the engine, and rig, leg, probe and
    // anim stay behind as plain pointers into it.
    Animator* open(std::shared_ptr<const AnimatorController> controller) {
        auto scene = std::make_unique<Scene>("T");
        rig = scene->createObject("Rig");
        leg = scene->createObject("LegFL", rig);
        leg->transform().setLocalPosition(kLegRest);
        leg->transform().setLocalEulerAngles({0, 15, 0});
        probe = rig->addComponent<AnimProbe>();
        anim = rig->addComponent<Animator>();
        anim->setController(std::move(controller));
        engine.openScene(std::move(scene));
        return anim;
    }
    Animator* open(const char* json) { return open(makeController(json)); }
    // Each frame passes 0.1 s of real time; the time scale is applied by the engine. Since 0.1 is
    // not exact in binary, times are compared with a tolerance.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(0.1);
    }
    // The leg's rotation.x offset from its rest pose, in degrees.
    float legOffsetX() const {
        // Must match the angles open gives the leg. Taking the inverse of rest off the left leaves
        // the rotation the animation added in the leg's own axes.
        Quat rest = Quat::euler({0, 15, 0});
        Quat off = rest.inverse() * leg->transform().localRotation();
        // A turn by angle a about x has x = sin(a/2) and w = cos(a/2), so twice the arc tangent
        // gives a back: for 40 degrees, 2 * atan2(sin 20, cos 20) = 40. This holds for offsets
        // purely about x, the one axis the test clips move.
        float deg = 2 * std::atan2(off.x, off.w) * kRad2Deg;
        return deg;
    }

    static constexpr Vec3 kLegRest{0.3f, -0.5f, 0.4f};
    Engine engine;
    // Null until open is called. They point into the scene the engine holds, so they own nothing
    // and must not outlive it.
    Object* rig = nullptr;
    Object* leg = nullptr;
    AnimProbe* probe = nullptr;
    Animator* anim = nullptr;
};

// Both transitions wait on the same trigger. Of the five frames after it is set, the first moves A
// to B and uses it up, so the other four find nothing to carry B on to C.
TEST_F(AnimatorTest, TriggerIsConsumedByTheOneTransitionThatFires) {
    open(R"({ "kind": "animator", "entry": "A",
        "parameters": [ { "name": "Go", "type": "trigger" } ],
        "states": [ { "name": "A", "clip": "rest" }, { "name": "B", "clip": "rest" }, { "name": "C", "clip": "rest" } ],
        "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "Go" } ] },
                         { "from": "B", "to": "C", "conditions": [ { "parameter": "Go" } ] } ] })");
    run(3);
    EXPECT_EQ(anim->currentState(), "A");  // a trigger never set fires nothing
    anim->setTrigger("Go");
    EXPECT_TRUE(anim->isTriggerSet("Go"));
    run(5);
    EXPECT_EQ(anim->currentState(), "B");
    EXPECT_FALSE(anim->isTriggerSet("Go"));
    anim->setTrigger("Go");
    // Setting and resetting with no frame between leaves no trace, as transitions are tested when
    // a frame steps the animator.
    anim->resetTrigger("Go");
    run(2);
    EXPECT_EQ(anim->currentState(), "B");  // reset before any step used it
    anim->setTrigger("Go");
    run(1);
    EXPECT_EQ(anim->currentState(), "C");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    // Set while the state has no transition on it, it fires once the state that uses it is reached.
    open(R"({ "kind": "animator", "entry": "A",
        "parameters": [ { "name": "Hit", "type": "trigger" } ],
        "states": [ { "name": "A", "clip": "once" }, { "name": "B", "clip": "rest" }, { "name": "C", "clip": "rest" } ],
        "transitions": [ { "from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.45 },
                         { "from": "B", "to": "C", "conditions": [ { "parameter": "Hit" } ] } ] })");
    anim->setTrigger("Hit");
    // Four frames reach 0.4, short of the exit time 0.45, and the fifth reaches 0.5. Placing the
    // exit between two tenths keeps rounding from deciding the frame.
    run(4);
    EXPECT_EQ(anim->currentState(), "A");
    EXPECT_TRUE(anim->isTriggerSet("Hit"));
    run(1);
    EXPECT_EQ(anim->currentState(), "B");
    // The trigger set before the first frame is still pending, so B is left on its first step.
    run(1);
    EXPECT_EQ(anim->currentState(), "C");
    EXPECT_FALSE(anim->isTriggerSet("Hit"));
}

// One row of the speed table. The expected rate is animatorSpeed * stateSpeed * timeScale /
// clipLength: speeds of 2 and 1 over a clip of 2 s give 1 per second.
struct SpeedCase {
    float animatorSpeed, stateSpeed, clipLength, timeScale;
    float perSecond;  // normalised time gained per second of real time
};

class AnimatorSpeed : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeed, NormalizedTimeGrowsWithSpeedsOverClipLengthOnGameTime) {
    const SpeedCase c = GetParam();
    Json doc =
        Json::parse(R"({ "kind": "animator", "entry": "A", "states": [ { "name": "A", "clip": "rest" } ] })");
    doc["states"][0]["speed"] = c.stateSpeed;
    // Picks between two ready clips, so a row may hold a length of 1 or 2; any other value would
    // play the 1 s clip and fail its expectation.
    doc["states"][0]["clip"] = c.clipLength == 2 ? "two" : "rest";
    open(makeController(doc));
    anim->speed = c.animatorSpeed;
    engine.setTimeScale(c.timeScale);
    // Fifteen frames are 1.5 s of real time, so the row with clip length 2 ends at 0.75 and a rate
    // of 1 ends at 1.5, past the first loop. With a time scale or animator speed of 0 the time
    // stays at 0.
    run(15);
    // Loops keep counting: the integer part is the number of loops done.
    EXPECT_NEAR(anim->normalizedTime(), 1.5f * c.perSecond, 1e-4);
    engine.setTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorSpeed,
                         ::testing::Values(SpeedCase{1, 1, 1, 1, 1}, SpeedCase{2, 1, 1, 1, 2},
                                           SpeedCase{1, 2, 1, 1, 2}, SpeedCase{2, 1, 2, 1, 1},
                                           SpeedCase{1, 1, 2, 1, 0.5f}, SpeedCase{1, 1, 1, 0.5f, 0.5f},
                                           SpeedCase{1, 1, 1, 0, 0}, SpeedCase{0, 1, 1, 1, 0}));

TEST_F(AnimatorTest, ExitTimeOfAClipPlayedOnceIsWaitedFor) {
    open(R"({ "kind": "animator", "entry": "A",
        "states": [ { "name": "A", "clip": "once" }, { "name": "B", "clip": "rest" } ],
        "transitions": [ { "from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.75 } ] })");
    // Seven frames give 0.7, below 0.75; the eighth gives 0.8 and leaves. B then starts from
    // exactly 0, so the 0.05 by which A ran past its exit is not carried over.
    run(7);
    EXPECT_EQ(anim->currentState(), "A");
    EXPECT_NEAR(anim->normalizedTime(), 0.7f, 1e-4);
    run(1);
    EXPECT_EQ(anim->currentState(), "B");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateWaitsForTheNextPassOfThatPoint) {
    // The condition comes true after this loop's exit point: the state plays on to the next loop's.
    open(R"({ "kind": "animator", "entry": "A", "parameters": [ { "name": "Go", "type": "bool" } ],
        "states": [ { "name": "A", "clip": "rest" }, { "name": "B", "clip": "rest" } ],
        "transitions": [ { "from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5,
                           "conditions": [ { "parameter": "Go", "is": true } ] } ] })");
    // At 0.7 this loop's exit point 0.5 is already behind, so setting the condition now must not
    // fire at once. The next point is 1.5, and seven more frames stop just short of it at 1.4.
    run(7);
    anim->setBool("Go", true);
    run(7);  // 1.4
    EXPECT_EQ(anim->currentState(), "A");
    // The second frame takes the time to 1.6, clearly past 1.5, so summed rounding in the tenths
    // cannot change the outcome.
    run(2);  // passes 1.5
    EXPECT_EQ(anim->currentState(), "B");
}

// One row: a single condition on a parameter "P" of the given type, the value "P" is given, and
// whether A should be left for B.
struct ConditionCase {
    // Becomes the end of the test's name through the lambda given to the suite, so it must be
    // unique among the rows and made of letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* type;
    const char* condition;  // the condition's test, as JSON members
    Json value;             // the parameter's value for this row
    bool fires;
};

class AnimatorConditions : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, TransitionFiresOnlyWhenItsConditionHolds) {
    const ConditionCase& c = GetParam();
    Json doc = Json::parse(R"({ "kind": "animator", "entry": "A",
        "states": [ { "name": "A", "clip": "rest" }, { "name": "B", "clip": "rest" } ] })");
    doc["parameters"] = Json::array({{{"name", "P"}, {"type", c.type}}});
    // The row holds bare members, so braces are put round them and the parameter's name added
    // after: "greater": 0.5 becomes {"greater": 0.5, "parameter": "P"}.
    Json cond = Json::parse(std::string("{") + c.condition + "}");
    cond["parameter"] = "P";
    doc["transitions"] = Json::array({{{"from", "A"}, {"to", "B"}, {"conditions", Json::array({cond})}}});
    open(makeController(doc));
    Json values = {{"P", c.value}};
    // Setting through the JSON operation lets one line serve float, bool and int rows. It is
    // asserted because a refused value would leave "P" at its default, and rows that expect no
    // transition would then pass for the wrong reason.
    ASSERT_TRUE(Engine::callOperation(*anim, "SetParameters", &values));
    run(1);
    EXPECT_EQ(anim->currentState(), c.fires ? "B" : "A");
}

// The rows at the limit show that "greater" and "less" are strict, for ints as well: 2 is not
// greater than 2. The limit 0.5 has an exact binary form, so those float rows really compare equal
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorConditions,
    ::testing::Values(ConditionCase{"FloatAbove", "float", R"("greater": 0.5)", 0.6, true},
                      ConditionCase{"FloatAtLimitIsNotGreater", "float", R"("greater": 0.5)", 0.5, false},
                      ConditionCase{"FloatBelow", "float", R"("less": 0.5)", 0.4, true},
                      ConditionCase{"FloatAtLimitIsNotLess", "float", R"("less": 0.5)", 0.5, false},
                      ConditionCase{"BoolTrue", "bool", R"("is": true)", true, true},
                      ConditionCase{"BoolTrueUnset", "bool", R"("is": true)", false, false},
                      ConditionCase{"BoolFalse", "bool", R"("is": false)", false, true},
                      ConditionCase{"BoolFalseSet", "bool", R"("is": false)", true, false},
                      ConditionCase{"IntEquals", "int", R"("equals": 2)", 2, true},
                      ConditionCase{"IntDiffers", "int", R"("equals": 2)", 3, false},
                      ConditionCase{"IntNotEqual", "int", R"("notEqual": 2)", 3, true},
                      ConditionCase{"IntGreater", "int", R"("greater": 2)", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks three rules in one rig: every condition of a transition must hold, transitions from "Any"
// go before those of the current state, and "Any" does not restart the state it leads to.
TEST_F(AnimatorTest, AllConditionsMustHoldAndAnyStateFiresFirstButNeverReentersItsTarget) {
    open(R"({ "kind": "animator", "entry": "idle",
        "parameters": [ { "name": "Speed", "type": "float" }, { "name": "Ground", "type": "bool", "default": true },
                        { "name": "Dead", "type": "bool" } ],
        "states": [ { "name": "idle", "clip": "rest" }, { "name": "walk", "clip": "rest" }, { "name": "dead", "clip": "rest" } ],
        "transitions": [
            { "from": "idle", "to": "walk", "conditions": [ { "parameter": "Speed", "greater": 0.1 },
                                                            { "parameter": "Ground", "is": true } ] },
            { "from": "Any", "to": "dead", "conditions": [ { "parameter": "Dead", "is": true } ] } ] })");
    // Speed alone meets its condition, 1 being greater than 0.1, so staying in idle shows that one
    // true condition out of two is not enough.
    anim->setBool("Ground", false);
    anim->setFloat("Speed", 1);
    run(2);
    EXPECT_EQ(anim->currentState(), "idle");
    // Both hold now, but the transition from any state is tried first.
    anim->setBool("Ground", true);
    anim->setBool("Dead", true);
    run(1);
    EXPECT_EQ(anim->currentState(), "dead");
    // "dead" was entered at 0 in the frame before, so five frames bring it to 0.5. Were it entered
    // again while "Dead" holds, its time would be thrown back to 0 on each frame.
    run(5);
    EXPECT_EQ(anim->currentState(), "dead");
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4);  // not restarted while "Dead" stays true
}

// A goes from the rest pose to one turned by 40 degrees over a duration of 1.0, so the leg's angle
// shows the mix directly.
TEST_F(AnimatorTest, CrossFadeMixesThePosesOverTheDuration) {
    open(R"({ "kind": "animator", "entry": "A", "parameters": [ { "name": "Go", "type": "bool" } ],
        "states": [ { "name": "A", "clip": "rest" }, { "name": "B", "clip": "up40" } ],
        "transitions": [ { "from": "A", "to": "B", "duration": 1.0, "conditions": [ { "parameter": "Go", "is": true } ] } ] })");
    anim->setBool("Go", true);
    run(1);  // the fade starts at the end of this step
    EXPECT_TRUE(anim->isInTransition());
    EXPECT_NEAR(legOffsetX(), 0, 1e-3);
    // Five frames into the fade the weight is 0.5, and half of 40 degrees is 20.
    run(5);
    EXPECT_NEAR(legOffsetX(), 20, 1e-2);
    EXPECT_EQ(anim->currentState(), "A");  // the state being left is reported until the fade ends
    EXPECT_EQ(anim->nextState(), "B");
    // The clip has a channel for rotation.x alone, so the mix must leave the leg's position at its
    // rest value.
    EXPECT_EQ(leg->transform().localPosition(), kLegRest);
    // Ten frames in all complete the fade: B becomes the current state and its pose counts in
    // full.
    run(5);
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_EQ(anim->currentState(), "B");
    EXPECT_NEAR(legOffsetX(), 40, 1e-2);
    // The rest rotation about y is kept under the offset.
    EXPECT_NEAR(
        angleBetween(leg->transform().localRotation(), Quat::euler({0, 15, 0}) * Quat::euler({40, 0, 0})), 0,
        0.05);
}

TEST_F(AnimatorTest, PlayRestartsAStateFromItsStartAndEndsAFade) {
    open(R"({ "kind": "animator", "entry": "A", "parameters": [ { "name": "Go", "type": "bool" } ],
        "states": [ { "name": "A", "clip": "rest" }, { "name": "B", "clip": "up40" } ],
        "transitions": [ { "from": "A", "to": "B", "duration": 1.0, "conditions": [ { "parameter": "Go", "is": true } ] } ] })");
    run(15);
    EXPECT_NEAR(anim->normalizedTime(), 1.5f, 1e-4);
    // No frame runs between play and the checks below, so the state and its time must change
    // within the call itself.
    anim->play("A");
    EXPECT_EQ(anim->currentState(), "A");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    run(2);
    EXPECT_NEAR(anim->normalizedTime(), 0.2f, 1e-4);
    anim->setBool("Go", true);
    run(3);
    // Without a fade under way, the check that play ends one would prove nothing.
    ASSERT_TRUE(anim->isInTransition());
    anim->setBool("Go", false);
    anim->play("B");
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_EQ(anim->currentState(), "B");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    EXPECT_NEAR(legOffsetX(), 40, 1e-2);  // the new pose shows at once
    anim->play("Nope");                   // warns, changes nothing
    EXPECT_EQ(anim->currentState(), "B");
}

// One event sits at the start of the loop and one in the middle, so the two counters show
// separately which points a step passed.
TEST_F(AnimatorTest, AnimationEventCallsTheBoundOperationOncePerLoop) {
    open(R"({ "kind": "animator", "entry": "A",
        "states": [ { "name": "A", "clip": "rest", "events": [
            { "t": 0.5, "call": "AnimProbe.Hit" }, { "t": 0, "call": "AnimProbe.Say", "arg": "loop" } ] } ] })");
    run(4);
    EXPECT_EQ(probe->hits, 0);
    EXPECT_EQ(probe->said.size(), 1u);  // t = 0 fires as the state begins
    run(2);
    EXPECT_EQ(probe->hits, 1);
    // From 0 to 2.6 the time passes 0.5, 1.5 and 2.5, hence three hits, and 0, 1 and 2, hence
    // three calls of Say.
    run(20);  // 2.6
    EXPECT_EQ(probe->hits, 3);
    EXPECT_EQ(probe->said, (std::vector<std::string>{"loop", "loop", "loop"}));
    // A step that spans several loops calls once for each.
    anim->speed = 10;
    run(1);  // 2.6 -> 3.6: passes 3.0 and 3.5
    EXPECT_EQ(probe->hits, 4);
    EXPECT_EQ(probe->said.size(), 4u);
    // At speed 20 a frame of 0.1 s covers two loops, and the step passes 4.5 and 5.5, adding two
    // hits.
    anim->speed = 20;
    run(1);  // 3.6 -> 5.6
    EXPECT_EQ(probe->hits, 6);
}

TEST_F(AnimatorTest, EventOfAClipPlayedOnceFiresOnceAndPlayFiresItAgain) {
    open(R"({ "kind": "animator", "entry": "A",
        "states": [ { "name": "A", "clip": "once", "events": [ { "t": 0.5, "call": "AnimProbe.Hit" } ] } ] })");
    // Normalised time runs on to about 3 although the clip does not loop, yet the event does not
    // come round again at 1.5 or 2.5.
    run(30);
    EXPECT_GT(anim->normalizedTime(), 2.9f);
    EXPECT_EQ(probe->hits, 1);
    // Going back to 0 arms the event again, and six frames then pass 0.5.
    anim->play("A");
    run(6);
    EXPECT_EQ(probe->hits, 2);
}

// Both events share t = 0.5 and are called in the order listed. The first switches the rig off, so
// the animator must look at its object again before calling the second.
TEST_F(AnimatorTest, EventCanDeactivateItsObject) {
    open(R"({ "kind": "animator", "entry": "A",
        "states": [ { "name": "A", "clip": "rest", "events": [ { "t": 0.5, "call": "Object.SetActive", "arg": false },
                                                            { "t": 0.5, "call": "AnimProbe.Hit" } ] } ] })");
    run(6);
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_EQ(probe->hits, 0);  // the animator stopped with its object
    run(3);
    EXPECT_EQ(probe->hits, 0);
}

// The transition has no duration, so B is reached in the first of the three frames and has moved
// on from 0 by the time the rig is hidden.
TEST_F(AnimatorTest, HiddenAnimatorHoldsAndStartsOverWhenShown) {
    open(R"({ "kind": "animator", "entry": "A", "parameters": [ { "name": "Go", "type": "bool" } ],
        "states": [ { "name": "A", "clip": "rest" }, { "name": "B", "clip": "swing" } ],
        "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "Go", "is": true } ] } ] })");
    anim->setBool("Go", true);
    run(3);
    ASSERT_EQ(anim->currentState(), "B");
    rig->setActive(false);
    float held = anim->normalizedTime();
    run(3);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), held);
    // Showing the rig starts the controller anew at once, with no frame run: entry state, default
    // parameters and the entry state's pose. The leg is back at rest although B's clip swings it.
    rig->setActive(true);
    EXPECT_EQ(anim->currentState(), "A");
    EXPECT_FALSE(anim->getBool("Go"));
    EXPECT_NEAR(legOffsetX(), 0, 1e-3);
}

// Goes through the type description and callOperation in place of the C++ methods, which is the
// route console commands take by name.
TEST_F(AnimatorTest, ConsoleReadsStateTimeAndParametersAndSetsThemThroughOperations) {
    open(R"({ "kind": "animator", "entry": "A",
        "parameters": [ { "name": "F", "type": "float", "default": 0.25 }, { "name": "B", "type": "bool" },
                        { "name": "T", "type": "trigger" }, { "name": "I", "type": "int", "default": 3 } ],
        "states": [ { "name": "A", "clip": "rest" }, { "name": "Z", "clip": "rest" } ] })");
    const TypeInfo& t = anim->type();
    EXPECT_EQ(t.name, "Animator");
    EXPECT_EQ(t.findField("parameters")->get(*anim),
              Json::parse(R"({"F": 0.25, "B": false, "T": false, "I": 3})"));
    Json name = "B";
    ASSERT_TRUE(Engine::callOperation(*anim, "SetBoolTrue", &name));
    name = "T";
    ASSERT_TRUE(Engine::callOperation(*anim, "SetTrigger", &name));
    // The float takes an integer here, and 2 reads back equal to 2.0; the object form sets several
    // parameters in one call.
    Json values = {{"F", 2}, {"I", 7}};
    ASSERT_TRUE(Engine::callOperation(*anim, "SetParameters", &values));
    EXPECT_EQ(t.findField("parameters")->get(*anim),
              Json::parse(R"({"F": 2.0, "B": true, "T": true, "I": 7})"));
    // A number is no value for a bool parameter, so the call must report failure and not convert
    // it.
    Json wrong = {{"B", 1.5}};
    EXPECT_FALSE(Engine::callOperation(*anim, "SetParameters", &wrong));
    name = "Z";
    ASSERT_TRUE(Engine::callOperation(*anim, "Play", &name));
    // "Z" has no transitions, so it stays current and three frames put its time at 0.3.
    run(3);
    EXPECT_EQ(t.findField("state")->get(*anim), "Z");
    EXPECT_NEAR(t.findField("normalizedTime")->get(*anim).get<float>(), 0.3f, 1e-4);
    EXPECT_FALSE(t.findField("state")->set);  // read-only
    for (const char* f : {"controller", "speed", "applyRootMotion"})
        EXPECT_TRUE(t.findField(f) && t.findField(f)->set) << f;
}

// A setter of the wrong type or with an unknown name is ignored: F keeps its default of 1, and
// reading an unknown float gives 0.
TEST_F(AnimatorTest, UnknownOrMistypedParametersChangeNothing) {
    open(
        R"({ "kind": "animator", "entry": "A", "parameters": [ { "name": "F", "type": "float", "default": 1 } ],
        "states": [ { "name": "A", "clip": "rest" } ] })");
    anim->setBool("F", true);
    anim->setTrigger("F");
    anim->setFloat("Nope", 3);
    EXPECT_FLOAT_EQ(anim->getFloat("F"), 1);
    EXPECT_FLOAT_EQ(anim->getFloat("Nope"), 0);
}

}  // namespace
}  // namespace colossal::test
