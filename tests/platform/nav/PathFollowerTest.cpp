#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/nav/PathFollower.h"

namespace colossal {
namespace {

constexpr double kFrame = 1.0 / 60;

// Yaw in degrees of the direction an object faces (0 along +Z, 90 along +X).
float yawOf(const Object& o) {
    const Vec3 f = o.transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

class PathFollowers : public ::testing::Test {
protected:
    // Points 10 m, 10 m and 5 m apart (the last one climbs): P0 (0,0,10), P1 (10,0,10), P2 (10,3,6),
    // walked at 5 m/s from the origin.
    void SetUp() override {
        auto scene = std::make_unique<Scene>("T");
        Object* path = scene->createObject("Path");
        const Vec3 points[] = {{0, 0, 10}, {10, 0, 10}, {10, 3, 6}};
        for (int i = 0; i < 3; ++i)
            scene->createObject("P" + std::to_string(i), path)->transform().setPosition(points[i]);
        enemy = scene->createObject("Enemy");
        follower = enemy->addComponent<PathFollower>();
        follower->path = path;
        follower->speed = 5;
        follower->turnSpeed = 0;
        engine.openScene(std::move(scene));
    }
    void TearDown() override { engine.setTimeScale(1); }
    void run(double seconds) {
        for (int n = static_cast<int>(seconds / kFrame + 0.5); n > 0; --n) engine.frame(kFrame);
    }
    Vec3 pos() const { return enemy->transform().position(); }

    Engine engine;
    Object* enemy = nullptr;
    PathFollower* follower = nullptr;
};

void expectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(PathFollowers, VisitsThePointsInOrderAtItsSpeedAndLoops) {
    // When each point is reached (the index moves on), in game time.
    std::vector<std::pair<int, double>> changes;
    int last = follower->currentIndex();
    double t = 0;
    while (t < 8) {
        engine.frame(kFrame);
        t += kFrame;
        if (follower->currentIndex() != last) {
            last = follower->currentIndex();
            changes.emplace_back(last, t);
        }
        if (std::fabs(t - 3) < kFrame / 2) {
            expectNear(pos(), {5, 0, 10});  // half way from P0 to P1
            EXPECT_NEAR(yawOf(*enemy), 90, 0.01f);
        }
        if (std::fabs(t - 4.5) < kFrame / 2) expectNear(pos(), {10, 1.5f, 8});  // climbing to P2
    }
    const double back = 5 + std::sqrt(100.0 + 9 + 16) / 5;  // P2 to P0 again
    const std::pair<int, double> expected[] = {{1, 2.0}, {2, 4.0}, {0, 5.0}, {1, back}};
    ASSERT_EQ(changes.size(), std::size(expected));
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].first, expected[i].first) << i;
        EXPECT_NEAR(changes[i].second, expected[i].second, kFrame + 1e-6) << i;
    }
}

TEST_F(PathFollowers, WithoutLoopItStaysOnTheLastPoint) {
    follower->loop = false;
    run(7);
    expectNear(pos(), {10, 3, 6});
    EXPECT_EQ(follower->currentIndex(), 2);
    EXPECT_TRUE(follower->finished());
}

TEST_F(PathFollowers, StoppedHaltsWhereItIsAndClearingItWalksOn) {
    run(1);
    follower->stopped = true;
    const Vec3 at = pos();
    expectNear(at, {0, 0, 5});
    run(2);
    EXPECT_EQ(pos(), at);
    // Through the registry, as the console and the enemy's catch do it.
    const FieldInfo* f = Registry::of<PathFollower>().findField("stopped");
    ASSERT_NE(f, nullptr);
    f->set(*follower, false, nullptr);
    run(1.1);  // the 5 m left to P0, then half a metre towards P1
    expectNear(pos(), {0.5f, 0, 10});
    EXPECT_EQ(follower->currentIndex(), 1);
}

TEST_F(PathFollowers, TimeScaleZeroFreezesIt) {
    run(1);
    engine.setTimeScale(0);
    const Vec3 at = pos();
    run(1);
    EXPECT_EQ(pos(), at);
    engine.setTimeScale(1);
    run(1);
    expectNear(pos(), {0, 0, 10});
}

TEST_F(PathFollowers, TurnsAtItsTurnSpeed) {
    follower->turnSpeed = 90;
    run(2);  // at P0, facing +Z
    EXPECT_NEAR(yawOf(*enemy), 0, 0.01f);
    run(0.5);  // heading +X now: half of the quarter turn done
    EXPECT_NEAR(yawOf(*enemy), 45, 1.6f);
    run(1);
    EXPECT_NEAR(yawOf(*enemy), 90, 0.01f);
}

TEST_F(PathFollowers, APathWithoutPointsLeavesItWhereItIs) {
    Object* empty = engine.scene()->createObject("Empty");
    follower->path = empty;
    run(1);
    EXPECT_EQ(pos(), Vec3{});
    follower->path = nullptr;
    run(1);
    EXPECT_EQ(pos(), Vec3{});
}

}  // namespace
}  // namespace colossal
