#pragma once
// The walkable ground as a coarse 2D grid over world X and Z. Cells covered by an obstacle's
// footprint are blocked; every cell also knows its distance to the nearest blocked cell, so an
// agent of any radius asks "is there room for me here" with one comparison. Ground outside the
// grid is open.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace colossal {

class NavGrid {
public:
    // Clearance in chamfer units: 3 per orthogonal cell step, 4 per diagonal one. 0 means blocked.
    using Clearance = std::uint16_t;
    static constexpr Clearance kOpen = 0xffff;

    // Covers [min, max] (world x, z) with square cells, aligned to multiples of cellSize; all open.
    void reset(Vec2 min, Vec2 max, float cellSize);
    // Blocks every cell that overlaps the rectangle centred on `center` with unit axes u, v
    // and half extents halfU, halfV (world x, z).
    void blockRect(Vec2 center, Vec2 u, Vec2 v, float halfU, float halfV);
    // Computes the clearance field; call once after the last blockRect.
    void finish();

    int width() const { return width_; }
    int height() const { return height_; }
    float cellSize() const { return cellSize_; }
    Vec2 origin() const { return origin_; }
    int blockedCount() const { return blocked_; }
    bool contains(Vec2 p) const;
    int cellX(float x) const { return cellOf((x - origin_.x) / cellSize_, width_); }
    int cellZ(float z) const { return cellOf((z - origin_.y) / cellSize_, height_); }
    bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < height_; }
    int index(int x, int z) const { return z * width_ + x; }
    Vec2 cellCenter(int x, int z) const {
        return {origin_.x + (x + 0.5f) * cellSize_, origin_.y + (z + 0.5f) * cellSize_};
    }
    Clearance clearance(int x, int z) const { return inside(x, z) ? clearance_[index(x, z)] : kOpen; }
    Clearance clearanceAt(int i) const { return clearance_[i]; }

    // The clearance an agent of this radius needs in a cell to stand at its centre.
    Clearance needFor(float radius) const;
    bool passable(int x, int z, Clearance need) const { return clearance(x, z) >= need; }
    bool passableAt(Vec2 p, Clearance need) const { return passable(cellX(p.x), cellZ(p.y), need); }
    // True when every cell the segment touches is passable (corner crossings test both neighbours).
    bool lineClear(Vec2 a, Vec2 b, Clearance need) const;
    // Moves (x, z), the cell of p, to the passable cell whose centre is nearest to p within maxRing
    // rings; false when there is none.
    bool nearestPassable(Vec2 p, int& x, int& z, Clearance need, int maxRing) const;

private:
    // A cell index along one axis; far-off and non-finite coordinates land just outside the grid,
    // where the ground is open, instead of overflowing an int.
    static int cellOf(float units, int size) {
        if (!(units >= -1.0f)) return -1;
        if (units >= static_cast<float>(size)) return size;
        return static_cast<int>(std::floor(units));
    }

    int width_ = 0, height_ = 0;
    float cellSize_ = 1;
    Vec2 origin_;
    int blocked_ = 0;
    std::vector<Clearance> clearance_;
};

}  // namespace colossal
