/*
 * Builders capture their parameters by value and return closures giving a point's distance,
 * negative inside. Combinators wrap other closures and call them for each point, so nested shapes
 * cost one call per part.
 */
#include "platform/render/IconShapes.h"

#include <algorithm>
#include <cmath>

namespace colossal::sdf {

namespace {
float len(Vec2 v) { return v.length(); }
float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

Sdf circle(Vec2 c, float r) {
    return [=](Vec2 p) { return len(p - c) - r; };
}

Sdf ellipse(Vec2 c, Vec2 radii, float angleDeg) {
    // Negating the angle turns the point into the ellipse's own axes, where the radii divide it;
    // neither may be zero.
    float s = std::sin(-angleDeg * kDeg2Rad), co = std::cos(-angleDeg * kDeg2Rad);
    return [=](Vec2 p) {
        Vec2 d = p - c;
        Vec2 q{d.x * co - d.y * s, d.x * s + d.y * co};
        // Scaled-circle estimate; close enough to the true distance for smooth outlines.
        return (len({q.x / radii.x, q.y / radii.y}) - 1.0f) * std::min(radii.x, radii.y);
    };
}

Sdf box(Vec2 c, Vec2 half, float radius) {
    return [=](Vec2 p) {
        // Adding the radius here and subtracting it at the end rounds the corners without growing
        // the box past `half`.
        Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return len(m) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Sdf stroke(Vec2 a, Vec2 b, float ra, float rb) {
    return [=](Vec2 p) {
        Vec2 pb = b - a;
        p = p - a;
        float h = dot2(pb, pb);
        if (h < 1e-6f) return len(p) - std::max(ra, rb);
        // Coordinates across and along the stroke, in units of its length. From (0, 0) to (10, 0)
        // with radii 2, point (5, 6) gives q = (0.6, 0.5), k = 5, m = 6 and distance 4. Below, k
        // picks the cap at a, the cap at b or the side.
        Vec2 q{dot2(p, {pb.y, -pb.x}) / h, dot2(p, pb) / h};
        q.x = std::fabs(q.x);
        float bb = ra - rb;
        Vec2 c{std::sqrt(std::max(h - bb * bb, 0.0f)), bb};
        float k = cross2(c, q), m = dot2(c, q), n = dot2(q, q);
        if (k < 0) return std::sqrt(h * n) - ra;
        if (k > c.x) return std::sqrt(h * (n + 1 - 2 * q.y)) - rb;
        return m - ra;
    };
}

Sdf stroke(Vec2 a, Vec2 b, float r) { return stroke(a, b, r, r); }

Sdf polygon(std::vector<Vec2> v, float rounding) {
    // Needs at least one vertex and no equal neighbours, since each edge's squared length is a
    // divisor.
    return [v = std::move(v), rounding](Vec2 p) {
        float d = dot2(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            float t = std::clamp(dot2(w, e) / dot2(e, e), 0.0f, 1.0f);
            Vec2 b = w - e * t;
            d = std::min(d, dot2(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Each edge crossed by a horizontal ray from p flips the sign, so winding direction
            // does not matter.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d) - rounding;
    };
}

Sdf ring(Vec2 c, float r, float thickness) {
    return [=](Vec2 p) { return std::fabs(len(p - c) - r) - thickness * 0.5f; };
}

Sdf star(Vec2 c, float outer, float inner, float rounding) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        // The polygon grows outward by `rounding`, so the tips still reach `outer`.
        float r = (i % 2 ? inner : outer) - rounding;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return polygon(std::move(pts), rounding);
}

Sdf smoothUnion(std::vector<Sdf> parts, float k) {
    return [parts = std::move(parts), k](Vec2 p) {
        float d = parts[0](p);
        for (size_t i = 1; i < parts.size(); ++i) {
            float e = parts[i](p);
            // With d = e = 2 and k = 8, h is 0.5 and the result 0; parts differing by k or more
            // give the plain minimum.
            float h = std::clamp(0.5f + 0.5f * (e - d) / k, 0.0f, 1.0f);
            d = e + (d - e) * h - k * h * (1 - h);
        }
        return d;
    };
}

Sdf intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Sdf halfPlaneAbove(float y) {
    return [=](Vec2 p) { return y - p.y; };
}

Sdf mirrorX(Sdf a) {
    return [=](Vec2 p) { return a({128 - p.x, p.y}); };
}

}  // namespace colossal::sdf
