// The built-in meshes: flat faces wound the documented way, outward, with the documented sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/MeshData.h"

namespace colossal {
namespace {

// Checks the built-in meshes by their geometry alone, without a renderer. Triangles are tested one
// by one for flat normals and winding, closed shapes by the volume they enclose, and sizes by the
// box round their points. makePrimitive supplies a fine and a coarse version of a shape, and the
// detail tests compare the two.
struct Bounds {
    Vec3 lo, hi;
};

Bounds boundsOf(const MeshData& m) {
    // Starts inside out, so the first point sets both corners. A mesh without points would come
    // back with lo above hi.
    Bounds b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (Vec3 p : m.positions) {
        b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
        b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
    }
    return b;
}

// Signed volume by the divergence theorem: positive when every face is wound outward.
float signedVolume(const MeshData& m) {
    float v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
             c = m.positions[m.indices[i + 2]];
        // A triangle and the origin span a tetrahedron of signed volume a . (b x c) / 6. Over a
        // closed surface the parts outside the shape cancel. An open mesh such as the plane has no
        // such volume, which is why it is not among the cases.
        v += dot(a, cross(b, c)) / 6.0f;
    }
    return v;
}

void expectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Primitives, FacesAreFlatAndWoundByTheirNormal) {
    for (const std::string& name : primitiveNames())
        for (bool coarse : {false, true}) {
            // Names the shape and its detail level in failure messages, as the loops run many
            // meshes through the same checks.
            const std::string what = name + (coarse ? " coarse" : "");
            MeshData m = makePrimitive(name, coarse);
            ASSERT_FALSE(m.indices.empty()) << what;
            // Whole triangles only: the loop below reads i + 1 and i + 2 without a further check.
            ASSERT_EQ(m.indices.size() % 3, 0u) << what;
            ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                // Fatal, because the next lines use these indices to read positions and normals.
                for (size_t k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.positions.size()) << what;
                uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
                Vec3 face = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
                // The cross product's length is twice the triangle's area. Near zero it has no
                // usable direction, and the comparison with the normals would mean nothing.
                ASSERT_GT(face.length(), 1e-6f) << what << ": degenerate triangle";
                // Every corner carries the face's own normal, and cross(b - a, c - a) points along it.
                for (uint32_t v : {a, b, c}) {
                    EXPECT_NEAR(m.normals[v].length(), 1, 1e-4f) << what;
                    // A dot product of 0.999 allows about 2.6 degrees between the winding's
                    // direction and the stored normal, enough for rounding but not for smoothed
                    // normals on coarse facets.
                    EXPECT_GT(dot(face.normalized(), m.normals[v]), 0.999f) << what << " triangle " << i / 3;
                }
            }
        }
}

TEST(Primitives, ClosedShapesFaceOutwardWithTheirVolume) {
    // Volumes for radius 0.5, where r * r = 0.25 and r * r * r = 0.125. The cylinder is 2 high,
    // the capsule is a cylinder of height 1 plus one whole sphere, and the cone is a third of a
    // cylinder of height 1.
    const std::pair<const char*, float> cases[] = {
        {"box", 1.0f},
        {"sphere", 4.0f / 3.0f * kPi * 0.125f},
        {"cylinder", kPi * 0.25f * 2},
        {"capsule", kPi * 0.25f * 1 + 4.0f / 3.0f * kPi * 0.125f},
        {"cone", kPi * 0.25f / 3},
    };
    for (const auto& [name, volume] : cases)
        for (bool coarse : {false, true}) {
            MeshData m = makePrimitive(name, coarse);
            float v = signedVolume(m);
            // Facets cut the round ones a little short, the coarse versions more so.
            EXPECT_GT(v, volume * (coarse ? 0.55f : 0.85f)) << name << (coarse ? " coarse" : "");
            // Facets with their corners on the true surface cannot enclose more than it does. The
            // small factor is room for float rounding. A mesh wound inward would give a negative
            // volume and fail the check above.
            EXPECT_LE(v, volume * 1.0001f) << name;
        }
}

TEST(Primitives, SizesMatchTheUsualPrimitives) {
    const std::tuple<const char*, Vec3, Vec3> cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"plane", {-5, 0, -5}, {5, 0, 5}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const auto& [name, lo, hi] : cases) {
        // Only the fine versions are measured. Their points must reach the full extent on each
        // axis to within 0.0001, so the round shapes need corners exactly at their outermost
        // places.
        Bounds b = boundsOf(makePrimitive(name));
        expectNear(b.lo, lo, name);
        expectNear(b.hi, hi, name);
    }
    // The flat ones face where a camera sees them: the plane up, the quad towards -Z.
    for (Vec3 n : makePrimitive("plane").normals) expectNear(n, {0, 1, 0}, "plane");
    for (Vec3 n : makePrimitive("quad").normals) expectNear(n, {0, 0, -1}, "quad");
}

TEST(Primitives, CoarseVersionsHaveFewerFacetsWhereThatMatters) {
    // The test 2 * coarse < fine + 1 means at most half the indices: with 600 in the fine mesh,
    // 300 pass and 301 do not.
    for (const char* round : {"sphere", "cylinder", "capsule", "cone"})
        EXPECT_LT(makePrimitive(round, true).indices.size() * 2, makePrimitive(round).indices.size() + 1)
            << round;
    for (const char* flat : {"box", "plane", "quad"})
        EXPECT_EQ(makePrimitive(flat, true).indices.size(), makePrimitive(flat).indices.size()) << flat;
    // An unknown name gives an empty mesh, not an error, so a caller has to check for it.
    EXPECT_TRUE(makePrimitive("teapot").positions.empty());
}

}  // namespace
}  // namespace colossal
