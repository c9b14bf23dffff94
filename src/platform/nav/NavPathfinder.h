#pragma once
// A* over a NavGrid (8 neighbours, no corner cutting), smoothed by line of sight into a few corners.
// A search can run over several frames under an expansion budget; its buffers are kept between
// searches, so planning allocates nothing once the grid's size is known.
#include <cstdint>
#include <vector>

#include "platform/nav/NavGrid.h"

namespace colossal {

class NavPathfinder {
public:
    enum class Status { idle, running, done, failed };

    // A target inside blocked ground is moved to the nearest cell with room within this many cells;
    // beyond it the search heads for the reachable cell closest to the target.
    int goalSearchRings = 64;
    // Above 1 trades path quality (repaired by the smoothing) for fewer expansions.
    float heuristicWeight = 1.5f;

    void begin(const NavGrid& grid, Vec2 from, Vec2 to, NavGrid::Clearance need);
    // Expands at most `budget` cells and takes what it used from it.
    Status run(int& budget);
    void cancel() { status_ = Status::idle; }
    Status status() const { return status_; }
    // The corners after the start; the last is the target, or the reachable point nearest to it.
    const std::vector<Vec2>& corners() const { return corners_; }

private:
    struct Open {
        float f;
        int cell;
    };
    struct Later {  // min-heap on f; a functor so that the heap's comparisons inline
        bool operator()(const Open& a, const Open& b) const { return a.f > b.f; }
    };
    float heuristic(int x, int z) const;
    void push(int cell, int x, int z, float g, int parent);
    void finishAt(int cell, Vec2 end);

    const NavGrid* grid_ = nullptr;
    NavGrid::Clearance need_ = 1;
    Status status_ = Status::idle;
    Vec2 start_, goal_;
    bool startMoved_ = false;
    int startCell_ = 0, goalCell_ = 0, goalX_ = 0, goalZ_ = 0, bestCell_ = 0;
    float bestH_ = 0;
    std::uint32_t generation_ = 0;
    std::vector<float> g_;
    std::vector<int> parent_;
    std::vector<std::uint32_t> seen_, closed_;
    std::vector<Open> open_;
    std::vector<int> cells_, turns_;
    std::vector<Vec2> corners_;
};

}  // namespace colossal
