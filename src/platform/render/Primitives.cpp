/*
 * Builds the mesh behind each primitive name as positions, normals and triangle indices.
 * makePrimitive picks a shape function and its level of detail; the shape functions list corners,
 * mostly through Builder::face, which gives a face its own vertices and one normal, so shading is
 * flat. Cylinder caps and the cone's base are written to the mesh directly.
 */
#include <array>
#include <cmath>
#include <map>

#include "platform/core/MeshData.h"

namespace colossal {

namespace {

// Facets around round primitives: fine for near views, coarse for far ones (the renderer picks).
constexpr int kFineSegments = 12, kCoarseSegments = 6;

// Collects flat faces. Faces of convex shapes around the origin are turned outward automatically, so
// the shape code below only lists corners.
class Builder {
public:
    // False is for flat shapes centred on the origin: neither side is outward there, so the corner
    // order alone decides which way they face.
    explicit Builder(bool orientOutward) : orient_(orientOutward) {}

    // Takes three to eight corners of a flat convex face, in order round its edge; the first three
    // must not lie on one line, since the normal comes from them.
    void face(std::initializer_list<Vec3> corners) {
        std::array<Vec3, 8> c{};
        size_t n = 0;
        for (Vec3 v : corners) c[n++] = v;
        Vec3 centre{};
        for (size_t i = 0; i < n; ++i) centre += c[i];
        centre = centre / static_cast<float>(n);
        Vec3 normal = cross(c[1] - c[0], c[2] - c[0]).normalized();
        // Negative means the normal points back towards the origin. Normal and winding must turn
        // together, or lighting and front side would disagree.
        bool flip = orient_ && dot(normal, centre) < 0;
        if (flip) normal = -normal;
        auto base = static_cast<uint32_t>(mesh.positions.size());
        for (size_t i = 0; i < n; ++i) {
            mesh.positions.push_back(c[i]);
            mesh.normals.push_back(normal);
        }
        // A fan from the first corner: a quad gives 0 1 2 and 0 2 3, or 0 2 1 and 0 3 2 when
        // flipped.
        for (uint32_t i = 1; i + 1 < n; ++i) {
            mesh.indices.push_back(base);
            mesh.indices.push_back(base + (flip ? i + 1 : i));
            mesh.indices.push_back(base + (flip ? i : i + 1));
        }
    }

    MeshData mesh;

private:
    bool orient_;
};

// Angle 0 lies on +Z, and a quarter turn later the point is on +X.
Vec3 ring(float angleRad, float radius, float y) {
    return {std::sin(angleRad) * radius, y, std::cos(angleRad) * radius};
}

float segAngle(int i, int segments) { return 2 * kPi * static_cast<float>(i) / static_cast<float>(segments); }

MeshData box() {
    Builder b(true);
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-h, h}) {
            // Puts the fixed side on the current axis and u, v on the next two, wrapping round:
            // for axis 1, s is y, u is z and v is x.
            auto p = [&](float u, float v) {
                Vec3 r;
                float* f = &r.x;
                f[axis] = s;
                f[(axis + 1) % 3] = u;
                f[(axis + 2) % 3] = v;
                return r;
            };
            b.face({p(-h, -h), p(h, -h), p(h, h), p(-h, h)});
        }
    // The mesh is a member, so without std::move the return would copy it.
    return std::move(b.mesh);
}

MeshData sphere(bool coarse) {
    // Icosphere: 20 faces when coarse, else subdivided once to 80.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const int f[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                          {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                          {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    Builder b(true);
    auto onSphere = [](Vec3 p) { return p.normalized() * 0.5f; };
    for (const auto& tri : f) {
        Vec3 a = onSphere(v[tri[0]]), c = onSphere(v[tri[1]]), d = onSphere(v[tri[2]]);
        if (coarse) {
            b.face({a, c, d});
            continue;
        }
        // Edge midpoints lie inside the sphere until pushed out to its radius; then each corner
        // gets a face and the middle one more.
        Vec3 ac = onSphere((a + c) * 0.5f), cd = onSphere((c + d) * 0.5f), da = onSphere((d + a) * 0.5f);
        b.face({a, ac, da});
        b.face({ac, c, cd});
        b.face({da, cd, d});
        b.face({ac, cd, da});
    }
    return std::move(b.mesh);
}

MeshData cylinder(int segments) {
    Builder b(true);
    for (int i = 0; i < segments; ++i) {
        float a0 = segAngle(i, segments), a1 = segAngle(i + 1, segments);
        b.face({ring(a0, 0.5f, -1), ring(a1, 0.5f, -1), ring(a1, 0.5f, 1), ring(a0, 0.5f, 1)});
    }
    // A fine cap has 12 corners, more than face() can hold. Caps also need vertices of their own,
    // as their normals point along Y.
    for (float y : {-1.0f, 1.0f}) {
        MeshData& m = b.mesh;
        auto base = static_cast<uint32_t>(m.positions.size());
        for (int i = 0; i < segments; ++i) {
            m.positions.push_back(ring(segAngle(i, segments), 0.5f, y));
            m.normals.push_back({0, y, 0});
        }
        for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(segments); ++i) {
            // ring() runs clockwise seen from above, so this order faces up; swap it for the bottom.
            m.indices.push_back(base);
            m.indices.push_back(base + (y > 0 ? i : i + 1));
            m.indices.push_back(base + (y > 0 ? i + 1 : i));
        }
    }
    return std::move(b.mesh);
}

MeshData capsule(int segments, bool coarse) {
    Builder b(true);
    const int rings = coarse ? 2 : 3;  // per cap, from the equator to the pole
    // r 0 is the equator and higher r climbs towards the pole: with three rings, r 1 is at 30
    // degrees, radius 0.433 and y 0.75. A side of -1 mirrors it below.
    auto capPoint = [segments, rings](int seg, int r, float side) {
        float lat = kPi / 2 * static_cast<float>(r) / rings;
        return ring(segAngle(seg, segments), 0.5f * std::cos(lat), side * (0.5f + 0.5f * std::sin(lat)));
    };
    for (int i = 0; i < segments; ++i) {
        b.face({ring(segAngle(i, segments), 0.5f, -0.5f), ring(segAngle(i + 1, segments), 0.5f, -0.5f),
                ring(segAngle(i + 1, segments), 0.5f, 0.5f), ring(segAngle(i, segments), 0.5f, 0.5f)});
        for (float side : {-1.0f, 1.0f}) {
            for (int r = 0; r + 1 < rings; ++r)
                b.face({capPoint(i, r, side), capPoint(i + 1, r, side), capPoint(i + 1, r + 1, side),
                        capPoint(i, r + 1, side)});
            // The last band ends in a single point, so it is a triangle; a quad would have two
            // corners in one place.
            b.face({capPoint(i, rings - 1, side), capPoint(i + 1, rings - 1, side), Vec3{0, side, 0}});
        }
    }
    return std::move(b.mesh);
}

MeshData cone(int segments) {
    Builder b(true);
    // The apex sits at y 0.5 and the base at -0.5; the centroid is not the origin, but every face is still
    // on the far side of the origin from outside, so outward orientation holds.
    for (int i = 0; i < segments; ++i)
        b.face({ring(segAngle(i, segments), 0.5f, -0.5f), ring(segAngle(i + 1, segments), 0.5f, -0.5f),
                Vec3{0, 0.5f, 0}});
    MeshData& m = b.mesh;
    auto base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i < segments; ++i) {
        m.positions.push_back(ring(segAngle(i, segments), 0.5f, -0.5f));
        m.normals.push_back({0, -1, 0});
    }
    // Wound like the cylinder's bottom cap, since this disc faces down too.
    for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(segments); ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + i + 1);
        m.indices.push_back(base + i);
    }
    return std::move(b.mesh);
}

MeshData flat(float half, bool ground) {
    Builder b(false);
    if (ground)  // seen from above (+Y) the corners run clockwise: -x-z, -x+z, +x+z, +x-z
        b.face({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
    else  // seen from -Z: clockwise is bottom-left, top-left, top-right, bottom-right
        b.face({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
    return std::move(b.mesh);
}

}  // namespace

// Each name here has its branch in makePrimitive, so a new shape needs both.
const std::vector<std::string>& primitiveNames() {
    static const std::vector<std::string> names = {"box",  "sphere", "cylinder", "capsule",
                                                   "cone", "plane",  "quad"};
    return names;
}

// An unknown name gives an empty mesh, and coarse changes the round shapes alone. The plane is 10
// by 10 facing +Y, the quad 1 by 1 facing -Z; cylinder and capsule are 2 high, the cone 1.
MeshData makePrimitive(const std::string& name, bool coarse) {
    const int segments = coarse ? kCoarseSegments : kFineSegments;
    if (name == "box") return box();
    if (name == "sphere") return sphere(coarse);
    if (name == "cylinder") return cylinder(segments);
    if (name == "capsule") return capsule(segments, coarse);
    if (name == "cone") return cone(segments);
    if (name == "plane") return flat(5.0f, true);
    if (name == "quad") return flat(0.5f, false);
    return {};
}

}  // namespace colossal
