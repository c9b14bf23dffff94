#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

namespace colossal {

namespace {

// Icons are designed on a 128 x 128 grid, y up, centre (64, 64); distances are negative inside.
using Sdf = std::function<float(Vec2)>;

float len(Vec2 v) { return v.length(); }
float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Sdf circle(Vec2 c, float r) {
    return [=](Vec2 p) { return len(p - c) - r; };
}

Sdf ellipse(Vec2 c, Vec2 radii, float angleDeg = 0) {
    float s = std::sin(-angleDeg * kDeg2Rad), co = std::cos(-angleDeg * kDeg2Rad);
    return [=](Vec2 p) {
        Vec2 d = p - c;
        Vec2 q{d.x * co - d.y * s, d.x * s + d.y * co};
        // Scaled-circle estimate; close enough to the true distance for smooth outlines.
        return (len({q.x / radii.x, q.y / radii.y}) - 1.0f) * std::min(radii.x, radii.y);
    };
}

Sdf box(Vec2 c, Vec2 half, float radius = 0) {
    return [=](Vec2 p) {
        Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return len(m) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// A stroke from a to b whose round ends have radii ra and rb.
Sdf stroke(Vec2 a, Vec2 b, float ra, float rb) {
    return [=](Vec2 p) {
        Vec2 pb = b - a;
        p = p - a;
        float h = dot2(pb, pb);
        if (h < 1e-6f) return len(p) - std::max(ra, rb);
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

Sdf polygon(std::vector<Vec2> v, float rounding = 0) {
    return [v = std::move(v), rounding](Vec2 p) {
        float d = dot2(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            float t = std::clamp(dot2(w, e) / dot2(e, e), 0.0f, 1.0f);
            Vec2 b = w - e * t;
            d = std::min(d, dot2(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d) - rounding;
    };
}

Sdf ring(Vec2 c, float r, float thickness) {
    return [=](Vec2 p) { return std::fabs(len(p - c) - r) - thickness * 0.5f; };
}

Sdf star(Vec2 c, float outer, float inner, float rounding = 0) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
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

Icon coin() {
    Icon i;
    i.add(circle({64, 64}, 50)).cut(ring({64, 64}, 39, 5)).cut(star({64, 64}, 22, 9.5f, 2));
    return i;
}

Icon lock() {
    Icon i;
    Sdf arch = intersect(ring({64, 78}, 23, 11), halfPlaneAbove(78));
    i.add(smoothUnion({arch, stroke({41, 56}, {41, 78}, 5.5f), stroke({87, 56}, {87, 78}, 5.5f)}, 1))
        .add(box({64, 42}, {38, 28}, 9))
        .cut(circle({64, 48}, 9))
        .cut(polygon({{59, 48}, {69, 48}, {72, 27}, {56, 27}}, 1.5f));
    return i;
}

Icon starIcon() {
    Icon i;
    i.add(star({64, 61}, 56, 23, 5));
    return i;
}

Icon tick() {
    Icon i;
    i.add(smoothUnion({stroke({28, 66}, {52, 40}, 11), stroke({52, 40}, {102, 92}, 11)}, 1));
    return i;
}

Icon pause() {
    Icon i;
    i.add(box({44, 64}, {13, 42}, 6)).add(box({84, 64}, {13, 42}, 6));
    return i;
}

Icon camera() {
    Icon i;
    i.add(box({64, 56}, {52, 34}, 11))
        .add(box({64, 92}, {20, 12}, 5))
        .cut(ring({64, 56}, 22, 7))
        .cut(circle({100, 78}, 5));
    return i;
}

Icon attack() {
    // Three claw slashes, thick in the middle and sharp at both ends.
    Icon i;
    for (int k = -1; k <= 1; ++k) {
        float dx = 25.0f * static_cast<float>(k);
        Vec2 top{80 + dx, 114 - 6.0f * k}, bottom{46 + dx, 14 + 6.0f * k};
        Vec2 mid = (top + bottom) * 0.5f;
        i.add(smoothUnion({stroke(top, mid, 1.5f, 8.5f), stroke(mid, bottom, 8.5f, 1.5f)}, 1));
    }
    return i;
}

Icon fire() {
    Icon i;
    Sdf outer = smoothUnion({stroke({64, 44}, {64, 120}, 36, 2), stroke({36, 54}, {24, 96}, 15, 2),
                             stroke({92, 54}, {104, 90}, 15, 2)},
                            6);
    i.add(outer).cut(stroke({64, 34}, {64, 92}, 22, 2)).add(stroke({64, 32}, {64, 78}, 15, 1.5f));
    return i;
}

Icon fly() {
    // A pair of feathered wings, their feathers fanning out and up from the middle.
    Icon i;
    auto wing = [](bool right) {
        auto side = [&](Vec2 p) { return right ? Vec2{128 - p.x, p.y} : p; };
        std::vector<Sdf> feathers = {
            stroke(side({58, 62}), side({8, 108}), 10, 5), stroke(side({58, 56}), side({12, 84}), 9, 5),
            stroke(side({58, 50}), side({18, 62}), 9, 5), stroke(side({58, 44}), side({28, 40}), 8, 5)};
        return smoothUnion(std::move(feathers), 2);
    };
    i.add(wing(false)).add(wing(true)).add(ellipse({64, 56}, {8, 14}));
    return i;
}

Icon up() {
    Icon i;
    i.add(polygon({{64, 114}, {20, 66}, {108, 66}}, 4)).add(box({64, 42}, {15, 30}, 4));
    return i;
}

Icon land() {
    // Down onto the ground: an arrow over a bar.
    Icon i;
    i.add(polygon({{64, 34}, {22, 76}, {106, 76}}, 4)).add(box({64, 96}, {14, 22}, 4)).add(box({64, 14}, {46, 6}, 6));
    return i;
}

Icon jump() {
    Icon i;
    for (float y : {96.0f, 66.0f})
        i.add(stroke({28, y - 20}, {64, y + 12}, 9)).add(stroke({64, y + 12}, {100, y - 20}, 9));
    i.add(box({64, 18}, {46, 6}, 6));
    return i;
}

Icon arrowLeft() {
    Icon i;
    i.add(stroke({80, 108}, {40, 64}, 13)).add(stroke({40, 64}, {80, 20}, 13));
    return i;
}

Icon arrowRight() {
    Icon i;
    i.add(mirrorX(stroke({80, 108}, {40, 64}, 13))).add(mirrorX(stroke({40, 64}, {80, 20}, 13)));
    return i;
}

Icon dino() {
    // A tyrannosaur facing right: big head and jaw, heavy legs, tiny arms, long tail.
    Icon i;
    Sdf body = smoothUnion(
        {
            ellipse({56, 62}, {30, 20}, 12),         // body
            stroke({34, 60}, {4, 34}, 15, 2.5f),     // tail
            stroke({74, 70}, {90, 88}, 15, 11),      // neck
            box({98, 94}, {20, 11}, 7),              // skull
            box({97, 77}, {15, 5}, 4),               // lower jaw
            stroke({62, 52}, {66, 30}, 14, 7),       // near thigh
            stroke({66, 30}, {60, 12}, 7, 5),        // near shin
            stroke({56, 9}, {78, 9}, 4.5f),          // near foot
            stroke({46, 50}, {44, 28}, 11, 6),       // far thigh
            stroke({44, 28}, {38, 12}, 6, 4.5f),     // far shin
            stroke({34, 9}, {52, 9}, 4),             // far foot
            stroke({80, 64}, {90, 56}, 3.5f, 2.5f),  // arm
        },
        4);
    i.add(body)
        .cut(polygon({{86, 84}, {118, 86}, {118, 80}, {92, 81}}))  // mouth
        .cut(circle({100, 98}, 3.5f));                             // eye
    return i;
}

Icon gorilla() {
    // Seen from the front: crested head with a pale face, huge shoulders, long arms on big fists.
    Icon i;
    Sdf body = smoothUnion(
        {
            circle({64, 94}, 17),                 // head
            stroke({64, 100}, {64, 114}, 13, 5),  // crest
            ellipse({64, 60}, {30, 28}),          // chest and belly
            stroke({30, 78}, {98, 78}, 16),       // shoulders
            stroke({28, 76}, {16, 30}, 14, 10),   // arms
            stroke({100, 76}, {112, 30}, 14, 10),
            circle({16, 22}, 12),
            circle({112, 22}, 12),              // fists
            stroke({50, 40}, {46, 12}, 11, 9),  // legs
            stroke({78, 40}, {82, 12}, 11, 9),
        },
        4);
    i.add(body)
        .add(ellipse({64, 89}, {12, 11}), 0.5f)  // face
        .cut(circle({58, 94}, 2.6f))
        .cut(circle({70, 94}, 2.6f))
        .cut(box({64, 99}, {11, 1.2f}, 1.2f));  // under the brow
    return i;
}

Icon snake() {
    // An S-shaped body rising to a raised head with a forked tongue.
    Icon i;
    const Vec2 path[] = {{16, 14}, {44, 16}, {66, 26}, {70, 44}, {52, 56},
                         {34, 66}, {34, 84}, {52, 94}, {74, 96}};
    const float radii[] = {2, 5, 7.5f, 9, 10, 10.5f, 11, 11, 11};
    std::vector<Sdf> parts;
    for (int k = 0; k + 1 < 9; ++k) parts.push_back(stroke(path[k], path[k + 1], radii[k], radii[k + 1]));
    parts.push_back(ellipse({86, 98}, {17, 12}, 8));
    i.add(smoothUnion(std::move(parts), 3))
        .add(stroke({100, 100}, {112, 102}, 2))
        .add(stroke({112, 102}, {120, 108}, 1.8f))
        .add(stroke({112, 102}, {121, 98}, 1.8f))
        .cut(circle({91, 104}, 3.2f));
    return i;
}

Icon joystickBase() {
    Icon i;
    i.add(circle({64, 64}, 57), 0.3f).add(ring({64, 64}, 56, 6));
    for (int k = 0; k < 4; ++k) {
        float a = static_cast<float>(k) * kPi / 2;
        Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        Vec2 tip = Vec2{64, 64} + dir * 47.0f, base = Vec2{64, 64} + dir * 36.0f;
        i.add(polygon({tip, base + side * 8.0f, base - side * 8.0f}, 1.5f), 0.8f);
    }
    return i;
}

Icon joystickKnob() {
    Icon i;
    i.add(circle({64, 64}, 54), 0.9f).add(ring({64, 64}, 44, 4));
    return i;
}

struct Recipe {
    const char* name;
    Icon (*make)();
};

const Recipe kRecipes[] = {
    {"coin", coin},
    {"lock", lock},
    {"star", starIcon},
    {"tick", tick},
    {"pause", pause},
    {"camera", camera},
    {"attack", attack},
    {"fire", fire},
    {"fly", fly},
    {"up", up},
    {"land", land},
    {"jump", jump},
    {"arrow_left", arrowLeft},
    {"arrow_right", arrowRight},
    {"dino", dino},
    {"gorilla", gorilla},
    {"snake", snake},
    {"joystick_base", joystickBase},
    {"joystick_knob", joystickKnob},
};

void paint(const Icon& icon, int cell, float spread, uint8_t* out, int stride) {
    const float toDesign = 128.0f / static_cast<float>(cell);
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            Vec2 p{(static_cast<float>(x) + 0.5f) * toDesign, (static_cast<float>(y) + 0.5f) * toDesign};
            float d = std::numeric_limits<float>::max();
            float nearest = std::numeric_limits<float>::max();
            float opacity = 1, nearestOpacity = 1;
            bool covered = false;
            for (const Icon::Op& op : icon.ops) {
                float s = op.sdf(p);
                if (op.cut) {
                    d = std::max(d, -s);
                    continue;
                }
                d = std::min(d, s);
                if (s <= 0) {
                    opacity = op.opacity;
                    covered = true;
                } else if (s < nearest) {
                    nearest = s;
                    nearestOpacity = op.opacity;
                }
            }
            if (!covered) opacity = nearestOpacity;
            float dist = d / toDesign;  // back to cell pixels
            uint8_t* px = out + y * stride + x * 2;
            px[0] = static_cast<uint8_t>(std::lround(clamp01(0.5f - dist / (2 * spread)) * 255.0f));
            px[1] = static_cast<uint8_t>(std::lround(clamp01(opacity) * 255.0f));
        }
}

}  // namespace

const std::vector<std::string>& atlasIconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : kRecipes) n.emplace_back(r.name);
        return n;
    }();
    return names;
}

SpriteAtlasImage buildSpriteAtlas(int cellSize) {
    const int count = static_cast<int>(std::size(kRecipes));
    const int columns = 6, rows = (count + columns - 1) / columns;
    SpriteAtlasImage img;
    img.cellSize = cellSize;
    img.spread = 10.0f * static_cast<float>(cellSize) / 128.0f;
    img.width = columns * cellSize;
    img.height = rows * cellSize;
    img.rg.assign(static_cast<size_t>(img.width) * img.height * 2, 0);
    for (int k = 0; k < count; ++k) {
        int cx = (k % columns) * cellSize, cy = (k / columns) * cellSize;
        paint(kRecipes[k].make(), cellSize, img.spread, img.rg.data() + (cy * img.width + cx) * 2,
              img.width * 2);
        auto fw = static_cast<float>(img.width), fh = static_cast<float>(img.height);
        img.cells[kRecipes[k].name] = {static_cast<float>(cx) / fw, static_cast<float>(cy) / fh,
                                       static_cast<float>(cx + cellSize) / fw,
                                       static_cast<float>(cy + cellSize) / fh};
    }
    return img;
}

const std::vector<std::string>& builtinSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"rounded", "panel", "bar", "circle"};
        for (const std::string& s : atlasIconNames()) n.push_back(s);
        return n;
    }();
    return names;
}

}  // namespace colossal
