#pragma once
// Icons drawn by code: shapes as signed distance functions on a 128 x 128 design grid (y up, centre
// (64, 64), negative inside), layered into an icon. The game describes its icons with these and hands
// them to the sprite atlas (registerAtlasIcon), which rasterises them once at start-up.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace colossal {

using Sdf = std::function<float(Vec2)>;

namespace sdf {

Sdf circle(Vec2 c, float r);
Sdf ellipse(Vec2 c, Vec2 radii, float angleDeg = 0);
Sdf box(Vec2 c, Vec2 half, float radius = 0);
// A stroke from a to b whose round ends have radii ra and rb.
Sdf stroke(Vec2 a, Vec2 b, float ra, float rb);
Sdf stroke(Vec2 a, Vec2 b, float r);
Sdf polygon(std::vector<Vec2> v, float rounding = 0);
Sdf ring(Vec2 c, float r, float thickness);
// A five-pointed star, its first point up.
Sdf star(Vec2 c, float outer, float inner, float rounding = 0);
// The parts blended where they meet, over a width k.
Sdf smoothUnion(std::vector<Sdf> parts, float k);
Sdf intersect(Sdf a, Sdf b);
Sdf halfPlaneAbove(float y);
// The shape mirrored about the grid's vertical centre line.
Sdf mirrorX(Sdf a);

}  // namespace sdf

// Layers painted in order: add() unions a shape at an opacity, cut() removes one.
struct Icon {
    struct Op {
        Sdf sdf;
        float opacity;
        bool cut;
    };
    std::vector<Op> ops;
    Icon& add(Sdf s, float opacity = 1) {
        ops.push_back({std::move(s), opacity, false});
        return *this;
    }
    Icon& cut(Sdf s) {
        ops.push_back({std::move(s), 0, true});
        return *this;
    }
};

}  // namespace colossal
