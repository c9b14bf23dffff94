#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/NavGrid.h"
#include "platform/nav/NavPathfinder.h"

namespace colossal {
namespace {

NavGrid openGrid(float size = 40) {
    NavGrid g;
    g.reset({-size / 2, -size / 2}, {size / 2, size / 2}, 1);
    return g;
}

void blockBox(NavGrid& g, Vec2 mid, float sx, float sz) { g.blockRect(mid, {1, 0}, {0, 1}, sx / 2, sz / 2); }

// Samples the route densely: no point of it may lie in a cell without room for the agent.
void expectRouteHasRoom(const NavGrid& g, Vec2 from, const std::vector<Vec2>& corners,
                        NavGrid::Clearance need) {
    Vec2 a = from;
    for (Vec2 b : corners) {
        const int n = static_cast<int>((b - a).length() / 0.05f) + 1;
        for (int i = 0; i <= n; ++i) {
            const Vec2 p = a + (b - a) * (static_cast<float>(i) / n);
            ASSERT_TRUE(g.passableAt(p, need)) << "route point " << p.x << "," << p.y;
        }
        a = b;
    }
}

float routeLength(Vec2 from, const std::vector<Vec2>& corners) {
    float sum = 0;
    for (Vec2 c : corners) {
        sum += (c - from).length();
        from = c;
    }
    return sum;
}

TEST(NavGrid, RectanglesBlockTheCellsTheyOverlapAndNoOthers) {
    struct Case {
        const char* what;
        Vec2 mid;
        float angle;  // degrees about the vertical
        float halfU, halfV;
        int blocked;
    };
    const Case cases[] = {
        {"cell-aligned 4 x 2 box", {0, 0}, 0, 2, 1, 8},
        {"thin wall thinner than a cell still blocks its row", {0.5f, 0.5f}, 0, 3, 0.05f, 7},
        {"box edge on a cell border leaves the neighbour open", {0.5f, 0.5f}, 0, 0.5f, 0.5f, 1},
        {"a 1 x 1 box turned 45 degrees touches its cell and four around it",
         {0.5f, 0.5f},
         45,
         0.5f,
         0.5f,
         5},
    };
    for (const Case& c : cases) {
        NavGrid g = openGrid();
        const float r = c.angle * kDeg2Rad;
        g.blockRect(c.mid, {std::cos(r), -std::sin(r)}, {std::sin(r), std::cos(r)}, c.halfU, c.halfV);
        EXPECT_EQ(g.blockedCount(), c.blocked) << c.what;
    }
}

TEST(NavGrid, ClearanceGrowsWithDistanceFromWalls) {
    NavGrid g = openGrid();
    blockBox(g, {0.5f, 0.5f}, 1, 1);  // the one cell (0, 0)
    g.finish();
    const int x = g.cellX(0.5f), z = g.cellZ(0.5f);
    EXPECT_EQ(g.clearance(x, z), 0);
    EXPECT_EQ(g.clearance(x + 1, z), 3);
    EXPECT_EQ(g.clearance(x + 1, z + 1), 4);
    EXPECT_EQ(g.clearance(x + 3, z), 9);
    EXPECT_EQ(g.clearance(-1000, 0), NavGrid::kOpen);  // beyond the grid is open ground
    // A small agent fits next to the wall; one of radius 1.2 m needs two free cells between.
    EXPECT_TRUE(g.passable(x + 1, z, g.needFor(0.5f)));
    EXPECT_FALSE(g.passable(x + 1, z, g.needFor(1.2f)));
    EXPECT_TRUE(g.passable(x + 2, z, g.needFor(1.2f)));
}

TEST(NavGrid, LineOfSightStopsAtWallsAndAtCornersItWouldSqueezeThrough) {
    NavGrid g = openGrid();
    blockBox(g, {0, 5.5f}, 10, 1);  // wall along x at z in [5, 6]
    // Two blocks meeting only at a corner: a diagonal through that corner must not pass.
    blockBox(g, {-10.5f, -10.5f}, 1, 1);
    blockBox(g, {-9.5f, -9.5f}, 1, 1);
    g.finish();
    const auto need = g.needFor(0);
    EXPECT_FALSE(g.lineClear({0, 0}, {0, 10}, need));
    EXPECT_FALSE(g.lineClear({-4.9f, 0}, {4.9f, 10}, need));
    EXPECT_TRUE(g.lineClear({-8, 0}, {-8, 10}, need));  // past the wall's end
    EXPECT_TRUE(g.lineClear({0, 0}, {0, 4.9f}, need));
    EXPECT_FALSE(g.lineClear({-11, -9}, {-9, -11}, need));  // exactly through the touching corner
    EXPECT_TRUE(g.lineClear({-12, -8}, {-8, -8}, need));
}

TEST(NavGrid, FarOffAndNonFiniteEndsNeitherOverflowNorSeeThroughWalls) {
    NavGrid g = openGrid();
    blockBox(g, {0, 5.5f}, 10, 1);  // wall along x at z in [5, 6]
    g.finish();
    const auto need = g.needFor(0);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vec2 a, b;
        bool clear;
    };
    for (const Case& c : {Case{{0, -3e38f}, {0, 3e38f}, false},  // crosses the wall from far away
                          Case{{0, 0}, {0, 1e30f}, false}, Case{{-1e30f, 0}, {-1e30f, 10}, true},
                          Case{{10, -3e38f}, {10, 3e38f}, true},  // past the wall's end
                          Case{{0, 0}, {0, inf}, false}, Case{{0, -inf}, {0, 0}, false},
                          Case{{0, 0}, {std::nanf(""), 0}, false}})
        EXPECT_EQ(g.lineClear(c.a, c.b, need), c.clear) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
    EXPECT_TRUE(g.passableAt({1e30f, -1e30f}, need));  // beyond the grid is open ground
    EXPECT_TRUE(g.passableAt({std::nanf(""), 0}, need));
}

TEST(NavGrid, NearestPassableIsTheClosestCellWithRoom) {
    NavGrid g = openGrid();
    blockBox(g, {0, 0}, 6, 4);  // x in [-3, 3], z in [-2, 2]
    g.finish();
    const auto need = g.needFor(0);
    int x = g.cellX(0.2f), z = g.cellZ(1.2f);  // nearer the +z side
    ASSERT_TRUE(g.nearestPassable({0.2f, 1.2f}, x, z, need, 10));
    EXPECT_EQ(g.cellCenter(x, z).x, 0.5f);
    EXPECT_EQ(g.cellCenter(x, z).y, 2.5f);
    // Measured from the point, not the cell: just inside the right face, the right side wins
    // although the cell is as many cells from the top.
    x = g.cellX(2.9f), z = g.cellZ(0.9f);
    ASSERT_TRUE(g.nearestPassable({2.9f, 0.9f}, x, z, need, 10));
    EXPECT_EQ(g.cellCenter(x, z).x, 3.5f);
    EXPECT_EQ(g.cellCenter(x, z).y, 0.5f);
    x = g.cellX(0), z = g.cellZ(0);
    EXPECT_FALSE(g.nearestPassable({0, 0}, x, z, need, 1));  // too few rings to get out
}

class Pathfinding : public ::testing::Test {
protected:
    // Runs one whole search.
    NavPathfinder::Status find(Vec2 from, Vec2 to, float radius = 0.5f, int budget = 1 << 30) {
        finder.begin(grid, from, to, grid.needFor(radius));
        return finder.run(budget);
    }
    NavGrid grid = openGrid(60);
    NavPathfinder finder;
};

TEST_F(Pathfinding, StraightWhenNothingIsInTheWay) {
    blockBox(grid, {20, 20}, 2, 2);
    grid.finish();
    ASSERT_EQ(find({0, 0}, {10, 3}), NavPathfinder::Status::done);
    ASSERT_EQ(finder.corners().size(), 1u);
    EXPECT_EQ(finder.corners()[0], (Vec2{10, 3}));
}

TEST_F(Pathfinding, RoutesAroundAWallWithRoomAndFewCorners) {
    blockBox(grid, {0, 10}, 30, 1);  // x in [-15, 15]
    grid.finish();
    const Vec2 from{0, 0}, to{0, 20};
    ASSERT_EQ(find(from, to), NavPathfinder::Status::done);
    const auto& c = finder.corners();
    EXPECT_EQ(c.back(), to);
    EXPECT_LE(c.size(), 4u);  // smoothed: round one end of the wall, not a staircase of cells
    expectRouteHasRoom(grid, from, c, grid.needFor(0.5f));
    // Round an end: at least from (0,0) to (±15.5, 10) and on to (0, 20).
    const float shortest = 2 * std::sqrt(15.5f * 15.5f + 100);
    EXPECT_GE(routeLength(from, c), shortest - 0.01f);
    EXPECT_LE(routeLength(from, c), shortest + 2.5f);
}

TEST_F(Pathfinding, WideAgentsTakeTheWayRoundWhereNarrowOnesSqueezeThrough) {
    // A wall with a one-cell gap at x in [0, 1].
    blockBox(grid, {-10, 10.5f}, 20, 1);
    blockBox(grid, {11, 10.5f}, 20, 1);
    grid.finish();
    ASSERT_EQ(find({0.5f, 0}, {0.5f, 20}, 0.3f), NavPathfinder::Status::done);
    EXPECT_LT(routeLength({0.5f, 0}, finder.corners()), 20.5f);
    ASSERT_EQ(find({0.5f, 0}, {0.5f, 20}, 1.0f), NavPathfinder::Status::done);
    EXPECT_GT(routeLength({0.5f, 0}, finder.corners()), 40.0f);
    expectRouteHasRoom(grid, {0.5f, 0}, finder.corners(), grid.needFor(1.0f));
}

TEST_F(Pathfinding, TargetsWithoutRoomMoveToTheNearestPointWithRoom) {
    struct Case {
        const char* what;
        Vec2 target;
        Vec2 expected;
    };
    blockBox(grid, {10, 0}, 4, 4);  // x in [8, 12], z in [-2, 2]
    // A closed pen: its inside cannot be reached from outside.
    blockBox(grid, {-15, 0}, 10, 1);
    blockBox(grid, {-15, 10}, 10, 1);
    blockBox(grid, {-20, 5}, 1, 10);
    blockBox(grid, {-10, 5}, 1, 10);
    grid.finish();
    const Case cases[] = {
        // The box's nearest side to a target just inside its left edge.
        {"inside an obstacle", {8.4f, 0.2f}, {7.5f, 0.5f}},
        // Unreachable: the search stops on the outside of the pen, as near to the target as it gets.
        {"inside a closed pen", {-15, 2}, {-15.5f, -1.5f}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(find({0, -10}, c.target, 0), NavPathfinder::Status::done) << c.what;
        const Vec2 end = finder.corners().back();
        EXPECT_NEAR(end.x, c.expected.x, 1.01f) << c.what;
        EXPECT_NEAR(end.y, c.expected.y, 0.01f) << c.what;
        expectRouteHasRoom(grid, {0, -10}, finder.corners(), grid.needFor(0));
    }
}

TEST_F(Pathfinding, ABudgetedSearchFinishesOverSeveralCallsWithTheSameRoute) {
    blockBox(grid, {0, 10}, 50, 1);
    grid.finish();
    ASSERT_EQ(find({0, 0}, {0, 20}), NavPathfinder::Status::done);
    const std::vector<Vec2> whole = finder.corners();

    finder.begin(grid, {0, 0}, {0, 20}, grid.needFor(0.5f));
    int calls = 0;
    NavPathfinder::Status st;
    do {
        int budget = 50;
        st = finder.run(budget);
        ++calls;
        EXPECT_GE(budget, 0);
    } while (st == NavPathfinder::Status::running && calls < 10000);
    ASSERT_EQ(st, NavPathfinder::Status::done);
    EXPECT_GT(calls, 3);
    EXPECT_EQ(finder.corners(), whole);
}

TEST_F(Pathfinding, AStartWithoutRoomStepsOutFirst) {
    blockBox(grid, {0, 0}, 4, 4);
    grid.finish();
    ASSERT_EQ(find({1.5f, 0.3f}, {10, 0}), NavPathfinder::Status::done);
    const Vec2 first = finder.corners().front();
    EXPECT_TRUE(grid.passableAt(first, grid.needFor(0.5f)));
    EXPECT_LT((first - Vec2{1.5f, 0.3f}).length(), 2.0f);  // the nearby edge, not the far one
    expectRouteHasRoom(grid, first, {finder.corners().begin() + 1, finder.corners().end()},
                       grid.needFor(0.5f));
}

}  // namespace
}  // namespace colossal
