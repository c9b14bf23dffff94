#include "platform/nav/NavPathfinder.h"

#include <algorithm>
#include <cmath>

namespace colossal {
namespace {

constexpr float kDiagonal = 1.41421356f;
constexpr int kStartSearchRings = 32;

}  // namespace

float NavPathfinder::heuristic(int x, int z) const {
    const float dx = static_cast<float>(std::abs(x - goalX_));
    const float dz = static_cast<float>(std::abs(z - goalZ_));
    return (dx + dz + (kDiagonal - 2) * std::min(dx, dz)) * heuristicWeight;
}

void NavPathfinder::push(int cell, int x, int z, float g, int parent) {
    g_[cell] = g;
    parent_[cell] = parent;
    seen_[cell] = generation_;
    open_.push_back({g + heuristic(x, z), cell});
    std::push_heap(open_.begin(), open_.end(), Later{});
}

void NavPathfinder::begin(const NavGrid& grid, Vec2 from, Vec2 to, NavGrid::Clearance need) {
    grid_ = &grid;
    need_ = need;
    corners_.clear();
    open_.clear();
    const size_t n = static_cast<size_t>(grid.width()) * grid.height();
    if (g_.size() != n) {
        g_.assign(n, 0);
        parent_.assign(n, -1);
        seen_.assign(n, 0);
        closed_.assign(n, 0);
        generation_ = 0;
    }
    if (++generation_ == 0) {  // wrapped: old marks would read as current
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        generation_ = 1;
    }
    // Ground beyond the grid is open; a search that starts or ends there uses the nearest edge cell.
    auto clampCell = [&](int& x, int& z) {
        x = std::clamp(x, 0, grid.width() - 1);
        z = std::clamp(z, 0, grid.height() - 1);
    };
    int sx = grid.cellX(from.x), sz = grid.cellZ(from.y);
    start_ = from;
    startMoved_ = false;
    if (!grid.passable(sx, sz, need)) {
        // Standing where there is no room (pushed against a wall, warped inside): step out first.
        if (!grid.nearestPassable(from, sx, sz, need, kStartSearchRings)) {
            status_ = Status::failed;
            return;
        }
        start_ = grid.cellCenter(sx, sz);
        startMoved_ = true;
    }
    clampCell(sx, sz);
    int gx = grid.cellX(to.x), gz = grid.cellZ(to.y);
    goal_ = to;
    if (!grid.passable(gx, gz, need) && grid.nearestPassable(to, gx, gz, need, goalSearchRings))
        goal_ = grid.cellCenter(gx, gz);
    const bool goalOpen = grid.passable(gx, gz, need);
    clampCell(gx, gz);
    startCell_ = grid.index(sx, sz);
    goalCell_ = grid.index(gx, gz);
    goalX_ = gx;
    goalZ_ = gz;
    status_ = Status::running;

    if (goalOpen && grid.lineClear(start_, goal_, need)) {
        if (startMoved_) corners_.push_back(start_);
        corners_.push_back(goal_);
        status_ = Status::done;
        return;
    }
    bestCell_ = startCell_;
    bestH_ = heuristic(sx, sz);
    push(startCell_, sx, sz, 0, -1);
}

NavPathfinder::Status NavPathfinder::run(int& budget) {
    if (status_ != Status::running) return status_;
    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    const NavGrid& grid = *grid_;
    const int w = grid.width();
    while (!open_.empty()) {
        if (budget <= 0) return status_;
        std::pop_heap(open_.begin(), open_.end(), Later{});
        const int cell = open_.back().cell;
        open_.pop_back();
        if (closed_[cell] == generation_) continue;
        closed_[cell] = generation_;
        --budget;
        if (cell == goalCell_) {
            finishAt(cell, goal_);
            return status_;
        }
        const int x = cell % w, z = cell / w;
        const float h = heuristic(x, z);
        if (h < bestH_) {
            bestH_ = h;
            bestCell_ = cell;
        }
        bool open4[4];
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k], nz = z + kDz[k];
            bool ok = grid.inside(nx, nz) && grid.clearanceAt(grid.index(nx, nz)) >= need_;
            if (k < 4) {
                open4[k] = ok;
            } else {
                // No corner cutting: both side cells of a diagonal step must have room too.
                ok = ok && open4[kDx[k] > 0 ? 0 : 1] && open4[kDz[k] > 0 ? 2 : 3];
            }
            if (!ok) continue;
            const int next = grid.index(nx, nz);
            if (closed_[next] == generation_) continue;
            const float g = g_[cell] + (k < 4 ? 1.0f : kDiagonal);
            if (seen_[next] == generation_ && g_[next] <= g) continue;
            push(next, nx, nz, g, cell);
        }
    }
    // Unreachable: go as near as the ground allows.
    finishAt(bestCell_, bestCell_ == startCell_ ? start_ : grid.cellCenter(bestCell_ % w, bestCell_ / w));
    return status_;
}

void NavPathfinder::finishAt(int cell, Vec2 end) {
    const NavGrid& grid = *grid_;
    const int w = grid.width();
    cells_.clear();
    for (int c = cell; c >= 0; c = parent_[c]) cells_.push_back(c);
    std::reverse(cells_.begin(), cells_.end());
    auto center = [&](int c) { return grid.cellCenter(c % w, c / w); };

    // String pulling over the cells where the grid route turns: keep one only when the straight line
    // from the last corner to the next turn is blocked. A kept corner's line to the previous one was
    // either tested or is a straight run of the grid route, so every leg of the result has room.
    turns_.clear();
    for (size_t i = 1; i + 1 < cells_.size(); ++i) {
        const int a = cells_[i - 1], b = cells_[i], c = cells_[i + 1];
        if (b - a != c - b) turns_.push_back(b);
    }
    corners_.clear();
    if (startMoved_) corners_.push_back(start_);
    Vec2 anchor = start_;
    for (size_t k = 0; k < turns_.size(); ++k) {
        const Vec2 next = k + 1 < turns_.size() ? center(turns_[k + 1]) : end;
        if (!grid.lineClear(anchor, next, need_)) {
            anchor = center(turns_[k]);
            corners_.push_back(anchor);
        }
    }
    corners_.push_back(end);
    status_ = Status::done;
}

}  // namespace colossal
