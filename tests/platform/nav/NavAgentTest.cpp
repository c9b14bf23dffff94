/*
 * Walks NavAgents through real engine frames of 1/60 s and checks their speed, their routes round
 * obstacles and how they react to stops, warps, hiding and a frozen clock. A test fills the
 * pending scene with agents and obstacles, calls open() to hand it to the engine, sets
 * destinations, and then runs frames before reading positions. Setting a destination only marks
 * the path as pending; a following frame plans the route.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"

namespace colossal {
namespace {

constexpr double kFrame = 1.0 / 60;

// Ground position as the nav grid takes it: the y of the result is world z, and height is dropped.
Vec2 flat(Vec3 p) { return {p.x, p.z}; }

class NavAgents : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addSystem(std::make_unique<NavSystem>());
        scene = std::make_unique<Scene>("T");
    }
    // Restores normal speed even if a test fails while the clock is frozen.
    void TearDown() override { engine.setTimeScale(1); }

    NavAgent* agent(const std::string& name, Vec3 at, float speed = 4) {
        // Before open() the object goes into the pending scene, afterwards into the running one.
        Object* o = scene ? scene->createObject(name) : engine.scene()->createObject(name);
        o->transform().setPosition(at);
        auto* a = o->addComponent<NavAgent>();
        a->speed = speed;
        return a;
    }
    // Call before open() only, since scene is null after it. The yaw is in degrees about the
    // vertical.
    Object* obstacle(const std::string& name, Vec3 at, Vec3 size, float yaw = 0) {
        Object* o = scene->createObject(name);
        o->transform().setPosition(at);
        o->transform().setEulerAngles({0, yaw, 0});
        o->addComponent<NavObstacle>()->size = size;
        return o;
    }
    // The move leaves scene null, which is how agent() knows that the engine has taken over.
    void open() { engine.openScene(std::move(scene)); }
    NavSystem& nav() { return *engine.system<NavSystem>(); }
    // Runs frames until `done` or `seconds` have passed; returns the game time it took.
    template <class F>
    double runUntil(double seconds, F done) {
        // The condition is tested before each frame, so nothing runs if it already holds. The
        // result is a whole number of frames and can pass the limit by part of one.
        double t = 0;
        while (t < seconds && !done()) {
            engine.frame(kFrame);
            t += kFrame;
        }
        return t;
    }
    // hasPath() alone is not enough: a destination that was just set has no route yet and would
    // pass for an arrival.
    static bool arrived(const NavAgent* a) { return !a->pathPending() && !a->hasPath(); }
    void run(double seconds) {
        runUntil(seconds, [] { return false; });
    }

    Engine engine;
    std::unique_ptr<Scene> scene;
};

TEST_F(NavAgents, WalksToItsDestinationOnOpenGroundAtItsSpeedFacingTheWay) {
    NavAgent* a = agent("A", {0, 1.5f, 0});
    open();
    a->setDestination({20, 0, 0});
    engine.frame(kFrame);
    EXPECT_TRUE(a->hasPath());
    EXPECT_NEAR(a->remainingDistance(), 20, 0.1f);
    run(2);
    EXPECT_NEAR(a->velocity().length(), 4, 0.01f);  // at full speed by now
    EXPECT_NEAR(a->transform().forward().x, 1, 1e-3f);
    // Adds the frames already run. Going from 0 to 4 m/s at 8 m/s² takes 0.5 s and covers 1 m
    // instead of 2, a loss of 0.25 s; braking loses the same, so 20 / 4 + 0.5 = 5.5 s.
    const double t = kFrame + 2 + runUntil(10, [&] { return arrived(a); });
    // 20 m at 4 m/s plus the time lost speeding up and braking at 8 m/s² (0.5 s in all).
    EXPECT_NEAR(t, 5.5, 0.1);
    const Vec3 p = a->transform().position();
    EXPECT_NEAR(p.x, 20, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    EXPECT_EQ(p.y, 1.5f);  // height is left alone
    EXPECT_EQ(a->remainingDistance(), 0);
    run(0.5);
    EXPECT_NEAR(a->transform().position().x, 20, 1e-3f);  // and it stays there
}

TEST_F(NavAgents, SettingTheSameDestinationEveryFrameKeepsTheRoute) {
    obstacle("Wall", {0, 0, 10}, {20, 3, 1});
    NavAgent* a = agent("A", {1, 0, 0});
    open();
    a->setDestination({1, 0, 20});
    engine.frame(kFrame);
    const std::vector<Vec2> route = a->corners();
    // Half a second of walking covers only about a metre, far short of the wall's end, so passing
    // a corner cannot be what changes the list.
    for (int i = 0; i < 30; ++i) {
        a->setDestination({1, 0, 20});
        EXPECT_FALSE(a->pathPending());
        engine.frame(kFrame);
    }
    EXPECT_EQ(a->corners(), route);
    a->setDestination({1, 0, 25});  // a new one is planned
    EXPECT_TRUE(a->pathPending());
}

TEST_F(NavAgents, StoppingDistanceEndsTheWalkShortOfTheTarget) {
    NavAgent* a = agent("A", {0, 0, 0});
    a->stoppingDistance = 2;
    open();
    a->setDestination({0, 0, 10});
    runUntil(10, [&] { return arrived(a); });
    // The target at 10 less the stopping distance of 2.
    EXPECT_NEAR(a->transform().position().z, 8, 1e-3f);
}

TEST_F(NavAgents, RoutesAroundAWallWithoutSteppingIntoItAndReachesTheFarSide) {
    obstacle("Wall", {0, 0, 10}, {20, 3, 1});    // x in [-10, 10]
    obstacle("Shed", {6, 0, 5}, {3, 3, 3}, 30);  // turned, on the way round the nearer right end
    NavAgent* a = agent("A", {1, 0, 0});
    open();
    a->setDestination({1, 0, 20});
    bool enteredBlocked = false;
    const double t = runUntil(30, [&] {
        const Vec2 p = flat(a->transform().position());
        // The condition doubles as a probe that sees the position before every frame and at the
        // end. A need of 1 asks only that the cell itself is not blocked, which is less than the
        // agent's own radius calls for.
        if (!nav().grid().passableAt(p, 1)) enteredBlocked = true;
        return arrived(a);
    });
    EXPECT_FALSE(enteredBlocked);
    const Vec3 p = a->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-3f);
    EXPECT_NEAR(p.z, 20, 1e-3f);
    // Round the right end past the shed, or round the left end (about 31 m): 7 to 8 s at 4 m/s.
    EXPECT_LT(t, 9.0);
    // Straight through the wall would take about 5.5 s, so a longer time shows that a detour was
    // walked.
    EXPECT_GT(t, 7.0);
}

TEST_F(NavAgents, StopHaltsAtOnceAndResumeWalksOnAlongTheSameRoute) {
    NavAgent* a = agent("A", {0, 0, 0});
    open();
    a->setDestination({0, 0, 30});
    run(1);
    a->stop();
    // Read right after stop() with no frame between, so any braking distance would show up as
    // movement.
    const Vec3 stoppedAt = a->transform().position();
    run(1);
    EXPECT_EQ(a->transform().position(), stoppedAt);
    EXPECT_EQ(a->velocity(), Vec3{});
    EXPECT_TRUE(a->hasPath());
    a->resume();
    run(1);
    // Starting from rest, one second covers about 3 m, which leaves a margin over the 2 asked for.
    EXPECT_GT(a->transform().position().z, stoppedAt.z + 2);
    // The console writes the same flag through the registry.
    const FieldInfo* f = Registry::of<NavAgent>().findField("isStopped");
    ASSERT_NE(f, nullptr);
    // No stop() call is involved: writing the flag alone has to halt the agent.
    f->set(*a, true, nullptr);
    const Vec3 again = a->transform().position();
    run(0.5);
    EXPECT_EQ(a->transform().position(), again);
    f->set(*a, false, nullptr);
    runUntil(20, [&] { return arrived(a); });
    EXPECT_NEAR(a->transform().position().z, 30, 1e-3f);
}

TEST_F(NavAgents, ADestinationInsideAnObstacleEndsAtTheNearestPointWithRoom) {
    obstacle("Kiosk", {10, 0, 0}, {4, 3, 4});  // x in [8, 12], z in [-2, 2]
    NavAgent* a = agent("A", {0, 0, 0});
    open();
    // The point is 1 m inside the face at x = 8 and at least 1.5 m from the others, so the way out
    // is towards -x.
    a->setDestination({9, 0, 0.5f});
    runUntil(20, [&] { return arrived(a); });
    const Vec3 p = a->transform().position();
    // The cell beside the kiosk's near face, half a cell off it: room for the agent's 0.5 m.
    EXPECT_NEAR(p.x, 7.5f, 1e-3f);
    EXPECT_NEAR(p.z, 0.5f, 1e-3f);
    EXPECT_EQ(a->destination(), (Vec3{9, 0, 0.5f}));  // what was asked for is still reported
}

TEST_F(NavAgents, TheConsoleSetsTheDestinationThroughTheRegistry) {
    NavAgent* a = agent("A", {0, 0, 0});
    open();
    const FieldInfo* f = Registry::of<NavAgent>().findField("destination");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->set);
    f->set(*a, Json::array({-6, 0, 8}), nullptr);
    runUntil(10, [&] { return arrived(a); });
    EXPECT_NEAR(a->transform().position().x, -6, 1e-3f);
    EXPECT_NEAR(a->transform().position().z, 8, 1e-3f);
    // The whole numbers written above read back as floats, in x, y, z order.
    EXPECT_EQ(f->get(*a), Json::array({-6.0f, 0.0f, 8.0f}));
    EXPECT_EQ(Registry::of<NavAgent>().findField("remainingDistance")->get(*a), 0.0f);
}

TEST_F(NavAgents, HidingAnObstacleOpensTheWayForRoutesInProgress) {
    Object* wall = obstacle("Wall", {0, 0, 10}, {40, 3, 1});
    NavAgent* a = agent("A", {0, 0, 0});
    open();
    a->setDestination({0, 0, 20});
    run(0.5);
    // The wall spans x from -20 to 20, so going round an end is about 2 * sqrt(20² + 10²) = 44.7
    // m, less the metre or so already walked.
    const float longWay = a->remainingDistance();
    EXPECT_GT(longWay, 40);
    const int builds = nav().builds();
    wall->setActive(false);
    engine.frame(kFrame);
    // One frame both rebuilds the grid, once, and replans the route that was under way.
    EXPECT_EQ(nav().builds(), builds + 1);
    EXPECT_LT(a->remainingDistance(), 20);  // straight through where the wall stood
}

TEST_F(NavAgents, AgentsSentToOnePointDoNotEndUpInsideEachOther) {
    std::vector<NavAgent*> crowd;
    // Starts 3 m apart, at x = -7.5 to 7.5, so no two agents overlap to begin with.
    for (int i = 0; i < 6; ++i) crowd.push_back(agent("P" + std::to_string(i), {i * 3.0f - 7.5f, 0, 0}));
    open();
    for (NavAgent* a : crowd) a->setDestination({0, 0, 10});
    // The outermost agents have 12.5 m to go, under 4 s of walking; the rest of the time is for
    // the crowd to settle.
    run(8);
    for (NavAgent* a : crowd) {
        EXPECT_FALSE(a->hasPath());  // settled round the spot rather than pushing into it for ever
        EXPECT_LT((flat(a->transform().position()) - Vec2{0, 10}).length(), 3.0f);
    }
    for (size_t i = 0; i < crowd.size(); ++i)
        for (size_t j = i + 1; j < crowd.size(); ++j) {
            const float d =
                (flat(crowd[i]->transform().position()) - flat(crowd[j]->transform().position())).length();
            EXPECT_GT(d, 0.8f) << i << " and " << j;  // two radii are 1 m; a little overlap is allowed
        }
}

TEST_F(NavAgents, WarpMovesAtOnceAndPlansTheRestFromThere) {
    NavAgent* a = agent("A", {0, 0, 0});
    open();
    a->setDestination({0, 0, 20});
    run(0.5);
    // The destination survives the warp: from (5, 15) to (0, 20) leaves about 7.07 m, and the
    // tolerance covers the step taken in the planning frame.
    a->warp({5, 0, 15});
    EXPECT_EQ(a->transform().position(), (Vec3{5, 0, 15}));
    engine.frame(kFrame);
    EXPECT_NEAR(a->remainingDistance(), std::sqrt(25.0f + 25.0f), 0.2f);
}

TEST_F(NavAgents, ARespawnedAgentPlansFromWhereItReappears) {
    NavAgent* a = agent("A", {0, 0, 0});
    open();
    a->setDestination({0, 0, 20});
    run(0.5);
    a->object().setActive(false);
    // Moved while hidden, so a route kept from before would start in the wrong place.
    a->transform().setPosition({10, 0, 20});
    run(0.5);
    a->object().setActive(true);
    engine.frame(kFrame);
    EXPECT_NEAR(a->remainingDistance(), 10, 0.2f);
    EXPECT_LT(a->transform().position().x, 10);  // walking back towards x = 0
}

TEST_F(NavAgents, TimeScaleZeroFreezesAgentsAndTheyCarryOnAfter) {
    NavAgent* a = agent("A", {0, 0, 0});
    open();
    a->setDestination({0, 0, 20});
    run(1);
    engine.setTimeScale(0);
    const Vec3 at = a->transform().position();
    run(1);
    EXPECT_EQ(a->transform().position(), at);
    engine.setTimeScale(1);
    engine.frame(kFrame);
    // The speed is kept through the freeze: one frame at 4 m/s is about 0.067 m, while starting
    // again from rest would give only a few millimetres.
    EXPECT_NEAR(a->transform().position().z - at.z, 4 * kFrame, 1e-3);  // at full speed straight away
}

}  // namespace
}  // namespace colossal
