// The follow camera among buildings: the probe pulls it in front of a wall and lets it out again,
// it stays above the ground, frames its target by size, and what still stands in the way fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "creature/OccluderFade.h"
#include "creature/SmoothFollow.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"

namespace colossal::test {
namespace {

constexpr int kWalls = 11, kGround = 8, kProps = 10;

class CameraProbe : public ::testing::Test {
protected:
    CameraProbe() {
        engine.addSystem(std::make_unique<PhysicsSystem>());
        build();
    }
    ~CameraProbe() override { engine.openScene(std::make_unique<Scene>("Empty")); }

    // A street of its own: a creature with its camera target 10 above it, its follower 40 behind
    // and 10 up, on the ground; opened by `open`.
    void build() {
        auto scene = std::make_unique<Scene>("Street");
        creature = scene->createObject("Creature");
        creature->transform().setLocalPosition({0, 0, 0});
        target = scene->createObject("CameraTarget", creature);
        target->transform().setLocalPosition({0, 10, 0});
        camera = scene->createObject("Camera");
        follow = camera->addComponent<SmoothFollow>();
        follow->distance = 40;
        follow->height = 10;
        follow->obstacleLayers = layerBit(kWalls);
        follow->probeRadius = 1;
        ground = solid(*scene, "Ground", {0, -0.5f, 0}, {400, 1, 400}, kGround);
        scenePtr = std::move(scene);
    }

    Object* solid(Scene& s, const char* name, Vec3 at, Vec3 size, int layer) {
        Object* o = s.createObject(name);
        o->transform().setLocalPosition(at);
        o->addComponent<BoxCollider>()->setSize(size);
        o->setLayer(layer);
        return o;
    }
    void open() {
        follow->target = &target->transform();
        engine.openScene(std::move(scenePtr));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    float reach() const { return distance(camera->transform().position(), target->transform().position()); }
    bool clearView() {
        const Vec3 from = camera->transform().position(), to = target->transform().position();
        return !engine.system<PhysicsSystem>()->raycast(from, to - from, (to - from).length(),
                                                        layerBit(kWalls));
    }

    Engine engine;
    std::unique_ptr<Scene> scenePtr;
    Object *creature = nullptr, *target = nullptr, *camera = nullptr, *ground = nullptr;
    SmoothFollow* follow = nullptr;
};

// A wall 20 behind the creature: the camera stops a radius in front of it, sees the creature, and
// once the wall is gone goes back out to its distance step by step, not in one jump.
TEST_F(CameraProbe, PulledInFrontOfAWallAndLetOutSmoothly) {
    Object* wall = solid(*scenePtr, "Wall", {0, 20, -20}, {100, 40, 2}, kWalls);  // face at z = -19
    open();
    frames(120);
    const float full = std::sqrt(40.0f * 40 + 10 * 10);
    EXPECT_LT(reach(), full * 0.5f);
    EXPECT_GT(camera->transform().position().z, -19.0f + 0.9f) << "a probe radius before the face";
    EXPECT_TRUE(clearView());
    EXPECT_NEAR(follow->probeDistance(), reach(), 0.05f);

    wall->setActive(false);
    float last = reach();
    float widest = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        widest = std::max(widest, reach() - last);
        last = reach();
    }
    EXPECT_NEAR(reach(), full, 0.05f) << "all the way out again";
    EXPECT_LT(widest, 1.5f) << "no jump on the way out";
}

// A wall that comes between at once (the creature turned in a street): the very next frame the
// camera is in front of it.
TEST_F(CameraProbe, PulledInAtOnceWhenAWallComesBetween) {
    Object* wall = solid(*scenePtr, "Wall", {0, 20, -20}, {100, 40, 2}, kWalls);
    wall->setActive(false);
    open();
    frames(60);
    wall->setActive(true);
    frames(1);
    EXPECT_TRUE(clearView());
    EXPECT_GT(camera->transform().position().z, -19.0f);
}

// A target low over the ground with a camera height below it: the camera keeps its clearance.
TEST_F(CameraProbe, NeverBelowTheGround) {
    follow->height = -30;
    follow->groundLayers = layerBit(kGround);
    follow->groundClearance = 2;
    open();
    frames(240);
    EXPECT_NEAR(camera->transform().position().y, 2, 1e-3f);
    follow->groundLayers = 0;
    frames(240);
    EXPECT_LT(camera->transform().position().y, 0) << "without a ground to keep to, the height rules";
}

// Shifted to the right, the camera looks the way it would behind the target (the stick follows that
// way), and the target sits left of the middle by the same share of the view whether the probe
// pulled the camera in or not; the way from the target to the camera stays clear.
TEST_F(CameraProbe, ShiftedRightItLooksTheSameWayWithTheTargetLeftOfTheMiddle) {
    follow->sideShift = 0.2f;
    Object* wall = solid(*scenePtr, "Wall", {0, 20, -20}, {100, 40, 2}, kWalls);  // face at z = -19
    wall->setActive(false);
    open();
    float seen[2] = {};  // the target's side offset over its depth in the view: its place on screen
    for (int walled = 0; walled < 2; ++walled) {
        wall->setActive(walled == 1);
        frames(120);
        const Transform& cam = camera->transform();
        const Vec3 to = target->transform().position() - cam.position();
        EXPECT_NEAR(cam.forward().x, 0, 1e-4f) << "walled " << walled;  // heading unchanged
        EXPECT_LT(cam.forward().y, 0) << "walled " << walled;           // looking down at it
        seen[walled] = dot(to, cam.right()) / dot(to, cam.forward());
        EXPECT_TRUE(clearView()) << "walled " << walled;
    }
    // In the open, 0.2 of the distance (40) beside a depth of about 40 along the view.
    EXPECT_NEAR(seen[0], -8.0f / std::sqrt(40.0f * 40 + 10 * 10), 0.02f);
    EXPECT_LT(reach(), 30) << "pulled in by the wall";
    EXPECT_NEAR(seen[1], seen[0], 1e-3f);
}

// The camera's look down, in degrees.
float pitchOf(const Transform& cam) { return std::asin(-cam.forward().y) * kRad2Deg; }
float degreesBetween(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(dot(a, b) / (a.length() * b.length()), -1.0f, 1.0f)) * kRad2Deg;
}

// A building behind the creature: the camera rises over it, looking down more steeply along the same
// heading, and keeps its distance; only where even the steepest look is blocked (a tower pressed to
// the creature's back) does it pull in. Either way it sees the target from outside the building, in
// the middle of the view, and the creature (10 high under its target) fills a sane share of a 60
// degree view, not the screen.
TEST_F(CameraProbe, RisesOverABuildingBehindBeforePullingIn) {
    struct Case {
        const char* name;
        float face, top;  // the building's face behind the creature (z) and its height
        float minKept;    // share of the wanted distance the camera keeps
        float maxSize;    // share of the view's height the creature may fill
    };
    const Case cases[] = {
        {"a tall block 20 behind", -20, 200, 0.9f, 0.3f},
        {"a low block 8 behind, risen over", -8, 25, 0.9f, 0.3f},
        {"a tower pressed to its back: pulled in", -1.5f, 200, 0, 10},
    };
    const float full = std::sqrt(40.0f * 40 + 10 * 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        follow->maxPitch = 72;
        solid(*scenePtr, "Block", {0, c.top / 2, c.face - 10}, {100, c.top, 20}, kWalls);
        open();
        frames(240);

        const Transform& view = camera->transform();
        const Vec3 at = view.position(), to = target->transform().position() - at;
        EXPECT_GE(to.length(), c.minKept * full);
        EXPECT_TRUE(clearView());
        EXPECT_TRUE(at.z > c.face || at.y > c.top) << "outside the building";
        EXPECT_NEAR(view.forward().x, 0, 1e-4f);  // the heading the stick follows
        EXPECT_GT(view.forward().z, 0);
        EXPECT_LE(pitchOf(view), 72.5f);
        EXPECT_LT(degreesBetween(view.forward(), to), 1.0f) << "the target in the middle";
        const float size = degreesBetween(to, creature->transform().position() - at);
        EXPECT_LT(size / 60, c.maxSize);
        if (c.minKept > 0) {
            EXPECT_GT(follow->rise(), 0);
        }
    }
}

// Walking along a block and past a row of blocks with gaps, the camera goes up and down smoothly
// (a small turn a frame), settles along the block instead of swinging, and never looks through one.
TEST_F(CameraProbe, WalkingAlongBlocksTheRiseNeitherSnapsNorSwings) {
    follow->maxPitch = 72;
    for (int k = 0; k < 4; ++k)  // blocks 20 long with gaps of 40, 8 behind the creature's way
        solid(*scenePtr, "Block", {60.0f + 60 * k, 12.5f, -18}, {20, 25, 20}, kWalls);
    solid(*scenePtr, "Long", {-100, 12.5f, -18}, {200, 25, 20}, kWalls);
    creature->transform().setLocalPosition({-180, 0, 0});
    open();
    frames(60);
    float last = pitchOf(camera->transform()), lastRise = follow->rise();
    float steepest = 0, settledLow = 1e9f, settledHigh = -1e9f;
    int swings = 0, sign = 0;
    for (int i = 0; i < 60 * 30; ++i) {  // 10 units a second along x, from -180 to 120
        creature->transform().setLocalPosition({-180 + i / 6.0f, 0, 0});
        frames(1);
        const float pitch = pitchOf(camera->transform());
        steepest = std::max(steepest, std::abs(pitch - last));
        const float change = follow->rise() - lastRise;
        const int now = change > 1e-3f ? 1 : change < -1e-3f ? -1 : 0;
        if (now && sign && now != sign) ++swings;
        if (now) sign = now;
        if (i > 300 && i < 60 * 15) {  // along the long block, settled
            settledLow = std::min(settledLow, follow->rise());
            settledHigh = std::max(settledHigh, follow->rise());
        }
        last = pitch;
        lastRise = follow->rise();
        ASSERT_TRUE(clearView()) << "frame " << i;
    }
    EXPECT_GT(settledLow, 10) << "risen over the long block";
    EXPECT_LT(settledHigh - settledLow, 0.01f) << "steady along it";
    EXPECT_LT(steepest, 3) << "degrees in one frame: no snapping";
    EXPECT_LE(swings, 2 * 4 + 1) << "up and down once per block at most";
}

// A target that lies inside a building (over a tail backed into a tower; tails pass through walls):
// the camera stays outside, in front of the wall on the creature's side.
TEST_F(CameraProbe, ATargetInsideAWallLeavesTheCameraOutside) {
    target->transform().setLocalPosition({0, 10, -3});
    solid(*scenePtr, "Wall", {0, 100, -11.5f}, {100, 200, 20}, kWalls);  // face at z = -1.5
    open();
    frames(120);
    EXPECT_GT(camera->transform().position().z, -1.5f);
}

TEST_F(CameraProbe, FramesEachNewTargetBySize) {
    follow->distanceScale = 2.5f;
    follow->heightScale = 0.5f;
    open();
    frames(1);
    EXPECT_FLOAT_EQ(follow->distance, 25);
    EXPECT_FLOAT_EQ(follow->height, 5);
    follow->distance = 33;  // set by hand: kept until the target changes
    frames(1);
    EXPECT_FLOAT_EQ(follow->distance, 33);
    target->transform().setLocalPosition({0, 4, 0});
    Object* other = target;
    follow->target = &creature->transform();  // a target without a size over its parent: left alone
    frames(1);
    EXPECT_FLOAT_EQ(follow->distance, 33);
    follow->target = &other->transform();
    frames(1);
    EXPECT_FLOAT_EQ(follow->distance, 10);
}

// A tree between camera and creature fades and comes back once it no longer stands in the way; a
// building beside the line is left alone.
TEST_F(CameraProbe, WhatStandsInTheWayFadesAndComesBack) {
    Object* tree = solid(*scenePtr, "Tree", {0, 10, -20}, {2, 20, 2}, kProps);
    Object* crown = scenePtr->createObject("Crown", tree);
    auto* leaves = crown->addComponent<MeshRenderer>();
    leaves->color = {0.2f, 0.6f, 0.2f, 0.9f};
    Object* aside = solid(*scenePtr, "Aside", {30, 10, -20}, {2, 20, 2}, kProps);
    auto* asideLook = aside->addComponent<MeshRenderer>();
    auto* fade = camera->addComponent<OccluderFade>();
    fade->fadeLayers = layerBit(kProps);
    fade->fadedAlpha = 0.25f;
    open();
    frames(120);
    EXPECT_NEAR(leaves->color.a, 0.9f * 0.25f, 1e-4f);
    EXPECT_EQ(asideLook->color.a, 1);
    EXPECT_EQ(fade->fadedCount(), 1);
    tree->transform().setLocalPosition({-30, 10, -20});
    frames(120);
    EXPECT_NEAR(leaves->color.a, 0.9f, 1e-4f);
    EXPECT_EQ(fade->fadedCount(), 0);
    tree->transform().setLocalPosition({0, 10, -20});
    frames(120);
    fade->setEnabled(false);
    EXPECT_NEAR(leaves->color.a, 0.9f, 1e-4f) << "switched off: everything as it was";
}

// A block lower than the line to the target but over the line to the creature's middle (a camera
// risen over a tower sees the head past the roof, the body behind it): it fades too.
TEST_F(CameraProbe, WhatHidesTheBodyBelowTheTargetFades) {
    Object* block = solid(*scenePtr, "Block", {0, 6.75f, -20}, {20, 13.5f, 2}, kProps);
    auto* look = block->addComponent<MeshRenderer>();
    auto* fade = camera->addComponent<OccluderFade>();
    fade->fadeLayers = layerBit(kProps);
    open();
    frames(120);
    ASSERT_TRUE(clearView());
    EXPECT_LT(look->color.a, 1);
    block->transform().setLocalPosition({0, 6.75f - 3, -20});  // lower: the whole creature in sight
    frames(120);
    EXPECT_EQ(look->color.a, 1);
}

}  // namespace
}  // namespace colossal::test
