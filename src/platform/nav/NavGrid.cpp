#include "platform/nav/NavGrid.h"

#include <algorithm>
#include <cmath>

namespace colossal {

void NavGrid::reset(Vec2 min, Vec2 max, float cellSize) {
    cellSize_ = cellSize > 0 ? cellSize : 1;
    origin_ = {std::floor(min.x / cellSize_) * cellSize_, std::floor(min.y / cellSize_) * cellSize_};
    width_ = std::max(1, static_cast<int>(std::ceil((max.x - origin_.x) / cellSize_)));
    height_ = std::max(1, static_cast<int>(std::ceil((max.y - origin_.y) / cellSize_)));
    clearance_.assign(static_cast<size_t>(width_) * height_, kOpen);
    blocked_ = 0;
}

bool NavGrid::contains(Vec2 p) const {
    return p.x >= origin_.x && p.y >= origin_.y && p.x < origin_.x + width_ * cellSize_ &&
           p.y < origin_.y + height_ * cellSize_;
}

void NavGrid::blockRect(Vec2 center, Vec2 u, Vec2 v, float halfU, float halfV) {
    // Bounding box of the rectangle, then a separating-axis test per cell against the rectangle's axes.
    const float ex = std::fabs(u.x) * halfU + std::fabs(v.x) * halfV;
    const float ez = std::fabs(u.y) * halfU + std::fabs(v.y) * halfV;
    const int x0 = std::max(0, cellX(center.x - ex)), x1 = std::min(width_ - 1, cellX(center.x + ex));
    const int z0 = std::max(0, cellZ(center.y - ez)), z1 = std::min(height_ - 1, cellZ(center.y + ez));
    const float h = cellSize_ * 0.5f;
    const float ru = h * (std::fabs(u.x) + std::fabs(u.y)), rv = h * (std::fabs(v.x) + std::fabs(v.y));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 d = cellCenter(x, z) - center;
            // Strict tests on all four axes: a cell that only touches the edge stays open.
            if (std::fabs(d.x) >= ex + h || std::fabs(d.y) >= ez + h) continue;
            if (std::fabs(d.x * u.x + d.y * u.y) >= halfU + ru) continue;
            if (std::fabs(d.x * v.x + d.y * v.y) >= halfV + rv) continue;
            Clearance& c = clearance_[index(x, z)];
            if (c != 0) {
                c = 0;
                ++blocked_;
            }
        }
    }
}

void NavGrid::finish() {
    if (blocked_ == 0) return;  // all open: nothing to measure
    // Two-pass 3-4 chamfer distance transform; cells beyond the grid count as open.
    auto relax = [&](Clearance& c, int x, int z, int w) {
        if (!inside(x, z)) return;
        const int d = clearance_[index(x, z)] + w;
        if (d < c) c = static_cast<Clearance>(d);
    };
    for (int z = 0; z < height_; ++z)
        for (int x = 0; x < width_; ++x) {
            Clearance& c = clearance_[index(x, z)];
            if (c == 0) continue;
            relax(c, x - 1, z, 3);
            relax(c, x, z - 1, 3);
            relax(c, x - 1, z - 1, 4);
            relax(c, x + 1, z - 1, 4);
        }
    for (int z = height_ - 1; z >= 0; --z)
        for (int x = width_ - 1; x >= 0; --x) {
            Clearance& c = clearance_[index(x, z)];
            if (c == 0) continue;
            relax(c, x + 1, z, 3);
            relax(c, x, z + 1, 3);
            relax(c, x + 1, z + 1, 4);
            relax(c, x - 1, z + 1, 4);
        }
}

NavGrid::Clearance NavGrid::needFor(float radius) const {
    // The cell centre must be radius plus half a cell from the nearest blocked cell's centre.
    const float units = 3.0f * (std::max(0.0f, radius) / cellSize_ + 0.5f);
    return static_cast<Clearance>(std::clamp(std::ceil(units - 1e-3f), 1.0f, 65534.0f));
}

bool NavGrid::lineClear(Vec2 a, Vec2 b, Clearance need) const {
    if (blocked_ == 0) return true;
    // Amanatides-Woo traversal in cell units. Ground outside the grid is open, so only the part of the
    // segment over the grid and the ring of cells around it is walked (Liang-Barsky clipping, in
    // double): far-off points cannot overflow the cell ints.
    const double pa[2] = {(double(a.x) - origin_.x) / cellSize_, (double(a.y) - origin_.y) / cellSize_};
    const double pb[2] = {(double(b.x) - origin_.x) / cellSize_, (double(b.y) - origin_.y) / cellSize_};
    const double d[2] = {pb[0] - pa[0], pb[1] - pa[1]};
    if (!std::isfinite(d[0]) || !std::isfinite(d[1])) return false;
    const double size[2] = {double(width_), double(height_)};
    // Entry and exit: the parameter, the axis whose border sets it, and that border's value.
    double t0 = 0, t1 = 1, border0 = 0, border1 = 0;
    int axis0 = -1, axis1 = -1;
    for (int k = 0; k < 2; ++k) {
        // Keep the t where -1 <= pa + d t <= size + 1.
        if (d[k] == 0) {
            if (pa[k] < -1 || pa[k] > size[k] + 1) return true;
            continue;
        }
        double lo = (-1 - pa[k]) / d[k], hi = (size[k] + 1 - pa[k]) / d[k];
        double blo = -1, bhi = size[k] + 1;
        if (lo > hi) {
            std::swap(lo, hi);
            std::swap(blo, bhi);
        }
        if (lo > t0) {
            t0 = lo;
            axis0 = k;
            border0 = blo;
        }
        if (hi < t1) {
            t1 = hi;
            axis1 = k;
            border1 = bhi;
        }
    }
    if (t0 > t1) return true;
    // The border axis takes the border exactly (interpolating between far-off ends loses it).
    auto end = [&](double t, int axis, double border, int k, const double* p) {
        const double v = axis == k ? border : (t == 0 || t == 1) ? p[k] : pa[k] + d[k] * t;
        return static_cast<float>(std::clamp(v, -1.0, size[k] + 1));
    };
    const float ax = end(t0, axis0, border0, 0, pa), az = end(t0, axis0, border0, 1, pa);
    const float bx = end(t1, axis1, border1, 0, pb), bz = end(t1, axis1, border1, 1, pb);
    int x = static_cast<int>(std::floor(ax)), z = static_cast<int>(std::floor(az));
    const int ex = static_cast<int>(std::floor(bx)), ez = static_cast<int>(std::floor(bz));
    if (!passable(x, z, need)) return false;
    const float dx = bx - ax, dz = bz - az;
    const int sx = dx > 0 ? 1 : -1, sz = dz > 0 ? 1 : -1;
    const float inf = 1e30f;
    const float tdx = dx != 0 ? std::fabs(1.0f / dx) : inf, tdz = dz != 0 ? std::fabs(1.0f / dz) : inf;
    float tx = dx != 0 ? (sx > 0 ? (x + 1 - ax) : (ax - x)) * tdx : inf;
    float tz = dz != 0 ? (sz > 0 ? (z + 1 - az) : (az - z)) * tdz : inf;
    int steps = std::abs(ex - x) + std::abs(ez - z);
    while (steps > 0) {
        if (std::fabs(tx - tz) < 1e-6f) {
            // Through a corner: both side cells must be open, then the diagonal one.
            if (!passable(x + sx, z, need) || !passable(x, z + sz, need)) return false;
            x += sx;
            z += sz;
            tx += tdx;
            tz += tdz;
            steps -= 2;
        } else if (tx < tz) {
            x += sx;
            tx += tdx;
            --steps;
        } else {
            z += sz;
            tz += tdz;
            --steps;
        }
        if (!passable(x, z, need)) return false;
    }
    return true;
}

bool NavGrid::nearestPassable(Vec2 p, int& x, int& z, Clearance need, int maxRing) const {
    if (passable(x, z, need)) return true;
    // Ring by ring outwards from p's cell, nearest centre to p wins. Ring r's centres are at least
    // r - 0.5 cells from p, so once that beats the best so far no farther ring can win.
    int bestX = 0, bestZ = 0;
    float bestD = -1;
    auto consider = [&](int dx, int dz) {
        const int cx = x + dx, cz = z + dz;
        if (!inside(cx, cz) || !passable(cx, cz, need)) return;
        const Vec2 d = cellCenter(cx, cz) - p;
        const float d2 = d.x * d.x + d.y * d.y;
        if (bestD < 0 || d2 < bestD) {
            bestD = d2;
            bestX = cx;
            bestZ = cz;
        }
    };
    for (int r = 1; r <= maxRing; ++r) {
        const float nearest = (r - 0.5f) * cellSize_;
        if (bestD >= 0 && nearest * nearest >= bestD) break;
        for (int d = -r; d <= r; ++d) {
            consider(d, -r);
            consider(d, r);
        }
        for (int d = -r + 1; d <= r - 1; ++d) {
            consider(-r, d);
            consider(r, d);
        }
    }
    if (bestD < 0) return false;
    x = bestX;
    z = bestZ;
    return true;
}

}  // namespace colossal
