// The order a pass is drawn in, worked out without any backend: runs per mesh, opaque before blended,
// front to back and back to front, the coarse mesh for small ones, nothing under opaque UI, particles
// back to front.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/DrawOrder.h"

namespace colossal {
namespace {

constexpr int kW = 1280, kH = 720;

// Mesh 0 has a coarse version (2); mesh 3 has nothing to draw.
std::vector<MeshBounds> meshTable() {
    MeshBounds unit{{0, 0, 0}, 0.87f, -1, true};
    std::vector<MeshBounds> meshes(4, unit);
    meshes[0].coarse = 2;
    meshes[3].drawable = false;
    return meshes;
}

// A camera at the origin looking along +Z.
FramePass passLookingDownZ() {
    FramePass p;
    p.light.fog = false;
    return p;
}

DrawItem at(MeshId mesh, float z, float alpha = 1, float scaleX = 1) {
    return {mesh, Mat4::trs({0, 0, z}, {}, {scaleX, 1, 1}), {1, 1, 1, alpha}};
}

TEST(DrawOrder, OpaqueRunsFrontToBackThenBlendedBackToFront) {
    FramePass p = passLookingDownZ();
    p.items = {
        at(0, 30),         // 0
        at(0, 10),         // 1
        at(1, 20),         // 2
        at(0, 10, 0.5f),   // 3 blended
        at(0, 30, 0.5f),   // 4 blended
        at(0, 15, 1, -1),  // 5 mirrored
        at(9, 10),         // unknown mesh
        at(0, 10, 0),      // invisible
        at(3, 10),         // nothing to draw
        at(1, -10),        // behind the camera
    };
    DrawOrder order;
    order.build(p, PassView::of(p.camera, kW, kH), meshTable());
    EXPECT_EQ(order.items(), (std::vector<int>{1, 0, 5, 2, 4, 3}));
    ASSERT_EQ(order.runs().size(), 4u);
    EXPECT_EQ(order.opaqueRuns(), 3u);
    struct Run {
        MeshId mesh;
        bool mirrored;
        size_t first, count;
    };
    const Run expected[] = {{0, false, 0, 2}, {0, true, 2, 1}, {1, false, 3, 1}, {0, false, 4, 2}};
    for (size_t i = 0; i < 4; ++i) {
        const DrawRun& r = order.runs()[i];
        EXPECT_EQ(r.mesh, expected[i].mesh) << i;
        EXPECT_EQ(r.mirrored, expected[i].mirrored) << i;
        EXPECT_EQ(r.first, expected[i].first) << i;
        EXPECT_EQ(r.count, expected[i].count) << i;
    }
}

// Small on screen: the coarse mesh; less than a pixel across: nothing (drawn -1).
TEST(DrawOrder, AtEqualDepthsTheListsOrderHolds) {
    // Which of two faces in one plane shows must not change when something else comes or goes: items
    // as far as each other keep their order in the list, however many there are and whatever is left out.
    FramePass p = passLookingDownZ();
    std::vector<int> expected;
    for (int i = 0; i < 64; ++i) {
        const bool drawn = i % 5 != 0;
        p.items.push_back(at(drawn ? 0 : 9, 10));  // every fifth an unknown mesh, left out
        if (drawn) expected.push_back(i);
    }
    DrawOrder order;
    order.build(p, PassView::of(p.camera, kW, kH), meshTable());
    EXPECT_EQ(order.items(), expected);
}

TEST(DrawOrder, SmallOnScreenDrawsTheCoarseMeshAndUnseenNothing) {
    struct Case {
        const char* name;
        bool orthographic;
        float orthoSize, z, scale;
        MeshId drawn;
    };
    const Case cases[] = {
        {"near", false, 0, 10, 1, 0},
        {"far", false, 0, 500, 1, 2},
        {"far but large", false, 0, 500, 20, 0},
        {"map of a small town", true, 10, 50, 1, 0},
        {"map of a whole city", true, 400, 50, 1, 2},
        {"too far to cover a pixel", false, 0, 900, 0.5f, -1},
        {"as far, but large", false, 0, 900, 10, 2},
        {"map of a whole country", true, 2000, 50, 1, -1},
    };
    for (const Case& c : cases) {
        FramePass p = passLookingDownZ();
        p.camera.orthographic = c.orthographic;
        p.camera.orthoSize = c.orthoSize;
        p.items = {{0, Mat4::trs({0, 0, c.z}, {}, Vec3::one() * c.scale), {1, 1, 1, 1}}};
        DrawOrder order;
        order.build(p, PassView::of(p.camera, kW, kH), meshTable());
        ASSERT_EQ(order.runs().size(), c.drawn < 0 ? 0u : 1u) << c.name;
        if (c.drawn >= 0) {
            EXPECT_EQ(order.runs()[0].mesh, c.drawn) << c.name;
        }
    }
}

TEST(DrawOrder, WhatTheOpaqueUiWhollyCoversIsNotDrawn) {
    // A unit mesh 10 ahead shows as a disc of about 55 pixels' radius around the centre (640, 360).
    struct Case {
        const char* name;
        float z, scale;
        std::vector<PixelRect> hidden;
        int viewportX, viewportY;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing hidden", 10, 1, {}, 0, 0, true},
        {"a rect around it", 10, 1, {{500, 220, 280, 280}}, 0, 0, false},
        {"a rect just inside its edge", 10, 1, {{590, 310, 100, 100}}, 0, 0, true},
        {"a rect beside it", 10, 1, {{0, 0, 400, 720}}, 0, 0, true},
        {"two rects, each holding half", 10, 1, {{500, 220, 140, 280}, {640, 220, 140, 280}}, 0, 0, true},
        {"the second of two rects", 10, 1, {{0, 0, 100, 100}, {500, 220, 280, 280}}, 0, 0, false},
        {"reaching behind the eye", 0.5f, 1, {{0, 0, kW, kH}}, 0, 0, true},
        {"the viewport moved: the rect where it now shows", 10, 1, {{700, 320, 280, 280}}, 200, 100, false},
        {"the viewport moved: the rect where it showed", 10, 1, {{500, 220, 280, 280}}, 200, 100, true},
    };
    for (const Case& c : cases) {
        FramePass p = passLookingDownZ();
        p.items = {{1, Mat4::trs({0, 0, c.z}, {}, Vec3::one() * c.scale), {1, 1, 1, 1}}};
        p.hidden = c.hidden;
        DrawOrder order;
        order.build(p, PassView::of(p.camera, kW, kH, c.viewportX, c.viewportY), meshTable());
        EXPECT_EQ(order.items().size(), c.drawn ? 1u : 0u) << c.name;
    }
}

TEST(DrawOrder, FogTheColourOfTheSkyHidesWhatLiesPastItsEnd) {
    FramePass p = passLookingDownZ();
    p.light.fog = true;
    p.light.fogEnd = 100;
    p.items = {at(1, 50), at(1, 150)};
    for (bool sameAsSky : {true, false}) {
        p.light.fogColor = sameAsSky ? p.camera.clearColor : Color{1, 1, 1, 1};
        DrawOrder order;
        order.build(p, PassView::of(p.camera, kW, kH), meshTable());
        EXPECT_EQ(order.items().size(), sameAsSky ? 1u : 2u) << sameAsSky;
    }
}

TEST(DrawOrder, ParticlesBackToFrontLeavingOutTheInvisible) {
    FramePass p = passLookingDownZ();
    const Color c{1, 1, 1, 1};
    p.particles = {{{0, 0, 5}, 1, c},
                   {{0, 0, 20}, 1, c},
                   {{0, 0, 30}, 0, c},
                   {{0, 0, 10}, 1, c},
                   {{0, 0, 40}, 1, {1, 1, 1, 0}}};
    DrawOrder order;
    order.sortParticles(p, PassView::of(p.camera, kW, kH));
    EXPECT_EQ(order.particles(), (std::vector<int>{1, 3, 0}));
}

}  // namespace
}  // namespace colossal
