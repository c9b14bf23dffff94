/*
 * Drives an Engine through hand-built scenes and counted frames, checking which component and
 * system callbacks run, in what order and how often. Components and systems write "label.event"
 * entries to one shared journal, and tests clear it between steps so that an expected list covers
 * just the step before it. The usual path is to build a Scene, keep raw pointers to its objects,
 * move the scene into openScene and then call frame with a fixed time. Later tests cover delayed
 * destruction, delayed calls, sequences and transforms the same way, judging by game time passed
 * rather than by a clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "../../TestRegistry.h"
#include "TestComponents.h"
#include "platform/core/Engine.h"

namespace colossal::test {

// The vector is a function-local static returned by reference, so every caller appends to the same
// one. It outlives single tests, which is why the fixture empties it in SetUp.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

namespace {

// GoogleTest builds a new fixture for each test, so the engine starts fresh each time while the
// journal does not.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    Engine engine;
    // Call this before openScene: waking writes a journal entry with the label, so the label has
    // to be in place by then.
    Recorder* add(Object* o, const std::string& label) {
        auto* r = o->addComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(Lifecycle, SceneOpenRunsAwakeThenEnablePerComponentDepthFirst) {
    auto scene = std::make_unique<Scene>("T");
    Object* a = scene->createObject("A");
    Object* b = scene->createObject("B", a);
    Object* hidden = scene->createObject("Hidden", a);
    // Switched off before the scene opens, so opening it passes over "h" completely; even awake
    // waits for the first activation.
    hidden->setActive(false);
    add(a, "a1");
    add(a, "a2");
    add(b, "b");
    add(hidden, "h");
    engine.openScene(std::move(scene));
    EXPECT_EQ(journal(), (std::vector<std::string>{"a1.awake", "a1.onEnable", "a2.awake", "a2.onEnable",
                                                   "b.awake", "b.onEnable"}));
    journal().clear();
    // Opening a scene does not run start; the first frame does, for the components enabled by
    // then.
    engine.frame(1.0 / 60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a1.start", "a2.start", "b.start"}));
    journal().clear();
    // Awake and onEnable run inside the setActive call itself, with no frame in between. Start is
    // still owed after this.
    hidden->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"h.awake", "h.onEnable"}));
    journal().clear();
    // Deactivating a parent disables the components below it too, parent first, although the
    // children's own active flags stay as they were.
    a->setActive(false);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"a1.onDisable", "a2.onDisable", "b.onDisable", "h.onDisable"}));
    journal().clear();
    // "h" is still owed its start, but this frame runs with its parent inactive, so nothing is
    // logged. That is why "h.start" comes last in the list below, after the reactivation.
    engine.frame(1.0 / 60);
    a->setActive(true);
    engine.frame(1.0 / 60);
    // Awake and start ran once; the next frame starts the hidden child that woke earlier.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a1.onEnable", "a2.onEnable", "b.onEnable", "h.onEnable",
                                                   "h.start"}));
}

// Logs each phase a system takes part in, under its own label.
class PhaseLogger : public System {
public:
    explicit PhaseLogger(std::string label) : label_(std::move(label)) {}
    void input() override { journal().push_back(label_ + ".input"); }
    void fixedStep(float) override { journal().push_back(label_ + ".fixedStep"); }
    void update(float) override { journal().push_back(label_ + ".update"); }
    void render() override { journal().push_back(label_ + ".render"); }
    void endFrame() override { journal().push_back(label_ + ".endFrame"); }

private:
    std::string label_;
};

// Input comes before the fixed steps, so a fixed update acts on the frame's input; the render phase
// runs in headless runs too (their frames are collected unseen); within a phase
// the systems run in the order they were added.
TEST_F(Lifecycle, FramePhasesRunInOrder) {
    auto scene = std::make_unique<Scene>("T");
    Recorder* r = add(scene->createObject("A"), "a");
    r->logUpdates = true;
    engine.addSystem(std::make_unique<PhaseLogger>("s1"));
    engine.addSystem(std::make_unique<PhaseLogger>("s2"));
    engine.openScene(std::move(scene));
    engine.invoke(*r, "Ping", 0);  // due in the next frame
    journal().clear();
    engine.frame(0.021);  // one physics step
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.start", "s1.input", "s2.input", "a.fixedUpdate",
                                                   "s1.fixedStep", "s2.fixedStep", "a.update", "a.Ping",
                                                   "s1.update", "s2.update", "a.lateUpdate", "s1.render",
                                                   "s2.render", "s1.endFrame", "s2.endFrame"}));
}

TEST_F(Lifecycle, PhysicsStepsPerFrameAreCappedAndTheTimeScaleBounded) {
    struct Case {
        float scale;      // asked for
        double frameDt;   // real seconds
        float keptScale;  // what the engine keeps
        // The counts fit a physics step of 0.02 s. Scale 1 with two 0.1 s frames gives 0.2 s, so
        // 10 steps; scale 10 with two 1/60 s frames gives 0.333 s, so 16 whole steps. Where a
        // frame would need more than kMaxFixedSteps, the cap decides instead.
        long steps;       // physics steps in the first two frames
    };
    // A huge scale once froze the game in hundreds of thousands of steps a frame.
    for (Case c : {Case{1, 0.1, 1, 10}, Case{10, 1.0 / 60, 10, 16}, Case{1e6f, 0.1, 10, 2 * Engine::kMaxFixedSteps},
                   Case{1, 0.333, 1, 2 * Engine::kMaxFixedSteps}, Case{-3, 0.1, 0, 0},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.1, 0, 0}}) {
        auto scene = std::make_unique<Scene>("T");
        Recorder* r = add(scene->createObject("A"), "a");
        r->logUpdates = true;
        engine.openScene(std::move(scene));
        engine.setTimeScale(c.scale);
        // The kept scale lies in 0..10: 1e6 becomes 10 and -3 becomes 0. NaN must become 0 as
        // well, and this check would catch it slipping through, since NaN equals nothing.
        EXPECT_EQ(engine.time().timeScale, c.keptScale) << c.scale;
        journal().clear();
        engine.frame(c.frameDt);
        engine.frame(c.frameDt);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.fixedUpdate"), c.steps)
            << "scale " << c.scale << " dt " << c.frameDt;
    }
    engine.setTimeScale(1);
}

TEST_F(Lifecycle, DisabledComponentWakesButDoesNotEnableOrStart) {
    auto scene = std::make_unique<Scene>("T");
    Recorder* r = add(scene->createObject("A"), "a");
    // The object stays active and only the component is off, which holds back onEnable and start
    // but not awake.
    r->setEnabled(false);
    engine.openScene(std::move(scene));
    engine.frame(1.0 / 60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.awake"}));
    r->setEnabled(true);
    // The journal is not cleared here, so the full list also shows that awake did not run a second
    // time.
    engine.frame(1.0 / 60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.awake", "a.onEnable", "a.start"}));
}

TEST_F(Lifecycle, DestroyEndsComponentsAtEndOfFrameAndRefsGoNull) {
    auto scene = std::make_unique<Scene>("T");
    Object* a = scene->createObject("A");
    Object* child = scene->createObject("C", a);
    add(a, "a");
    add(child, "c");
    engine.openScene(std::move(scene));
    engine.frame(1.0 / 60);
    journal().clear();
    Ref<Object> ref(a);
    // The delay is 0.05 s. One frame of 1/60 s leaves the object alive and its Ref valid; three
    // more bring the time to about 0.067 s, past the delay.
    engine.destroy(a, 0.05f);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(ref);
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    // The whole subtree is disabled before the first onDestroy, so no component is destroyed while
    // another in the tree is still enabled.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"a.onDisable", "c.onDisable", "a.onDestroy", "c.onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.find("/A"), nullptr);
}

TEST_F(Lifecycle, DelayedCallsFollowGameTime) {
    struct Case {
        float scale;
        int frames;
        bool fired;
    };
    // The call is due after 1 s of game time. At scale 1, 58 frames give 0.967 s and 60 reach it;
    // at 0.5, 100 frames give 0.833 s and 121 give 1.008 s; at 0 it never comes due.
    for (Case c : {Case{1, 60, true}, Case{1, 58, false}, Case{0.5f, 100, false}, Case{0.5f, 121, true},
                   Case{0, 600, false}}) {
        journal().clear();
        auto scene = std::make_unique<Scene>("T");
        Recorder* r = add(scene->createObject("A"), "a");
        engine.openScene(std::move(scene));
        engine.setTimeScale(c.scale);
        r->invoke("Ping", 1.0f);
        for (int i = 0; i < c.frames; ++i) engine.frame(1.0 / 60);
        // Comparing with exactly 1 means a call that repeats fails the rows that expect it to
        // fire.
        bool fired = std::count(journal().begin(), journal().end(), "a.Ping") == 1;
        EXPECT_EQ(fired, c.fired) << "scale " << c.scale << " frames " << c.frames;
    }
    engine.setTimeScale(1);
}

TEST_F(Lifecycle, ZeroDelayCallRunsInTheNextFrameAndSurvivesInactivity) {
    auto scene = std::make_unique<Scene>("T");
    Object* a = scene->createObject("A");
    Recorder* r = add(a, "a");
    engine.openScene(std::move(scene));
    engine.frame(1.0 / 60);
    r->invoke("Ping", 0);
    // Deactivation leaves a pending call in place, unlike a running sequence, which it stops. The
    // clear below drops the onDisable entry this line causes.
    a->setActive(false);
    journal().clear();
    engine.frame(1.0 / 60);
    EXPECT_EQ(journal(), std::vector<std::string>{"a.Ping"});
}

TEST_F(Lifecycle, DelayedCallCancelledWhenComponentDestroyed) {
    auto scene = std::make_unique<Scene>("T");
    Recorder* r = add(scene->createObject("A"), "a");
    engine.openScene(std::move(scene));
    r->invoke("Ping", 0.1f);
    engine.destroy(r);
    // Thirty frames are 0.5 s, well past the 0.1 s delay, so a call that was still pending would
    // have shown up.
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.Ping"), 0);
}

class Stepper : public Component {
public:
    // Borrowed from the test and null by default. It must be set before Run starts, because the
    // first step writes through it at once.
    std::vector<std::string>* log = nullptr;
    // A coroutine that logs after each kind of wait, so the last log entry tells which wait it is
    // held in.
    Sequence Run() {
        log->push_back("begin");
        co_await nextFrame();
        log->push_back("frame");
        co_await seconds(0.5);
        log->push_back("half");
        co_await realSeconds(0.5);
        log->push_back("real");
    }
    static void describe(Describe<Stepper>&) {}
};

TEST_F(Lifecycle, SequencesWaitAndStopOnDeactivation) {
    std::vector<std::string> log;
    auto scene = std::make_unique<Scene>("T");
    Object* a = scene->createObject("A");
    useTestComponent<Stepper>("Stepper");
    auto* s = a->addComponent<Stepper>();
    s->log = &log;
    engine.openScene(std::move(scene));
    // The body runs up to its first co_await inside this call, so "begin" is logged before any
    // frame.
    s->startSequence(s->Run());
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    engine.frame(1.0 / 60);
    EXPECT_EQ(log.back(), "frame");
    engine.setTimeScale(0);
    // A full real second passes here, twice the 0.5 s wait, but seconds() counts game time and the
    // scale is 0.
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(log.back(), "frame");  // game time stands still
    engine.setTimeScale(1);
    // 31 frames are about 0.517 s of game time, just enough to finish the wait.
    for (int i = 0; i < 31; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(log.back(), "half");
    a->setActive(false);
    // One real second would satisfy realSeconds(0.5), so the missing "real" shows that
    // deactivation ended the sequence.
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(log.back(), "half");
}

TEST_F(Lifecycle, TransformsComposeAndReparentKeepsWorld) {
    auto scene = std::make_unique<Scene>("T");
    Object* p = scene->createObject("P");
    Object* c = scene->createObject("C", p);
    p->transform().setLocalPosition({10, 0, 0});
    p->transform().setLocalEulerAngles({0, 90, 0});
    c->transform().setLocalPosition({0, 0, 1});
    // A 90 degree turn about y carries the child's local +z onto world +x, so (0, 0, 1) under a
    // parent at x = 10 lands at x = 11, z = 0.
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    // Moving to the scene root rewrites the local values so that the world pose stays: local x
    // becomes 11, and the parent's 90 degree turn becomes the child's own.
    c->setParent(nullptr);
    EXPECT_NEAR(c->transform().localPosition().x, 11, 1e-5);
    EXPECT_NEAR(c->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(c->path(), "/C");
}

}  // namespace
}  // namespace colossal::test
