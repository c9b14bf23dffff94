/*
 * Checks how the minimap turns world positions into map positions in -1..1, and which markers it
 * lists and in what order. The fixture opens a real scene in an Engine with a MinimapSystem; tests
 * add markers by offset from the starting position of the target and read them back through
 * markers(). A moved target or a switched-off marker shows in the next markers() call without a
 * frame in between, while destroyed objects are checked only after a frame has run.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/minimap/MinimapController.h"
#include "platform/render/minimap/MinimapMarker.h"
#include "platform/render/minimap/MinimapSystem.h"

namespace colossal {
namespace {

// World distance from the centre to the map's edge: an offset of 20 along an axis lands on 1, one
// of 10 on 0.5.
constexpr float kRadius = 20;

// A creature at (100, 0, 50) that the map on "/Map" centres on, and markers placed around it.
class Minimap : public ::testing::Test {
protected:
    // The raw pointers are taken while the scene is still local; the engine owns it from openScene
    // on, so they must not be used once their object is destroyed.
    Minimap() {
        engine_.addSystem(std::make_unique<MinimapSystem>());
        auto scene = std::make_unique<Scene>("T");
        player_ = scene->createObject("Player");
        player_->transform().setPosition(kPlayer);
        map_ = scene->createObject("Map")->addComponent<MinimapController>();
        map_->worldRadius = kRadius;
        engine_.openScene(std::move(scene));
        map_->setTarget(&player_->transform());
    }

    // Needs the opened scene. The offset counts from kPlayer, the starting point, even after a
    // test has moved the player.
    MinimapMarker* marker(const std::string& name, Vec3 offset) {
        Object* o = engine_.scene()->createObject(name);
        o->transform().setPosition(kPlayer + offset);
        return o->addComponent<MinimapMarker>();
    }
    // Keeps the order of markers(), so comparing the result checks the drawing order as well as
    // who is listed.
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (const MarkerView& v : map_->markers()) out.push_back(v.marker->object().name);
        return out;
    }

    // Away from the origin, so a position not taken relative to the target would come out wrong.
    const Vec3 kPlayer{100, 0, 50};
    Engine engine_;
    Object* player_ = nullptr;
    MinimapController* map_ = nullptr;
};

TEST_F(Minimap, MarkersMapAroundTheTargetNorthUp) {
    struct Case {
        Vec3 offset;
        Vec2 expect;
    };
    // World x becomes map x and world z map y; height plays no part. The third case, (-5, 7, -10),
    // gives (-5/20, -10/20) = (-0.25, -0.5).
    for (Case c : {Case{{kRadius / 2, 0, 0}, {0.5f, 0}}, Case{{0, 0, kRadius}, {0, 1}},
                   Case{{-kRadius / 4, 7, -kRadius / 2}, {-0.25f, -0.5f}}, Case{{0, 0, 0}, {0, 0}}}) {
        MinimapMarker* m = marker("M", c.offset);
        auto views = map_->markers();
        ASSERT_EQ(views.size(), 1u);
        EXPECT_NEAR(views[0].position.x, c.expect.x, 1e-5f);
        EXPECT_NEAR(views[0].position.y, c.expect.y, 1e-5f);
        // Takes this marker off the list, so the next case finds its own as the single entry at
        // index 0.
        m->setEnabled(false);
    }
    // The map follows its target as it moves.
    MinimapMarker* fixed = marker("Fixed", {kRadius / 2, 0, 0});
    // Puts the player exactly where the marker stands, so its position goes from 0.5 to 0.
    player_->transform().translate({kRadius / 2, 0, 0});
    EXPECT_NEAR(map_->markers().at(0).position.x, 0.0f, 1e-5f);
    EXPECT_EQ(map_->markers().at(0).marker, fixed);
}

TEST_F(Minimap, FollowingRotationPutsTheTargetsFacingUp) {
    player_->transform().setEulerAngles({0, 90, 0});  // facing +X
    MinimapMarker* ahead = marker("Ahead", {kRadius / 2, 0, 0});
    ahead->shape = MinimapMarker::Shape::Arrow;
    ahead->transform().setEulerAngles({0, 90, 0});
    marker("North", {0, 0, kRadius / 2});
    struct Case {
        bool follow;
        Vec2 ahead, north;
        float arrowDeg;
    };
    // North up, the marker 10 to the east is at x = 0.5 and its arrow, yawed 90 degrees clockwise,
    // reads -90. With followRotation the map turns by the target's yaw: east moves to the top,
    // north to the left, and the arrow, facing as the target does, reads 0.
    for (Case c : {Case{false, {0.5f, 0}, {0, 0.5f}, -90}, Case{true, {0, 0.5f}, {-0.5f, 0}, 0}}) {
        SCOPED_TRACE(c.follow);
        map_->followRotation = c.follow;
        auto views = map_->markers();
        ASSERT_EQ(views.size(), 2u);
        EXPECT_NEAR(views[0].position.x, c.ahead.x, 1e-5f);
        EXPECT_NEAR(views[0].position.y, c.ahead.y, 1e-5f);
        EXPECT_NEAR(views[0].rotationDeg, c.arrowDeg, 1e-3f);
        EXPECT_NEAR(views[1].position.x, c.north.x, 1e-5f);
        EXPECT_NEAR(views[1].position.y, c.north.y, 1e-5f);
    }
}

TEST_F(Minimap, SwitchedOffOrHiddenMarkersAreNotListed) {
    MinimapMarker* a = marker("A", {1, 0, 0});
    MinimapMarker* b = marker("B", {2, 0, 0});
    marker("C", {3, 0, 0});
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
    a->setEnabled(false);
    b->object().setActive(false);
    EXPECT_EQ(listed(), (std::vector<std::string>{"C"}));
    engine_.frame(1.0 / 60);
    // Equal orders are listed by when they were switched on, not by when they were created.
    a->setEnabled(true);  // back on, now after C
    EXPECT_EQ(listed(), (std::vector<std::string>{"C", "A"}));
    Component::destroy(&a->object());
    engine_.frame(1.0 / 60);
    EXPECT_EQ(listed(), (std::vector<std::string>{"C"}));
}

TEST_F(Minimap, MarkersOutsideTheAreaAreLeftOutOrPinnedToItsEdge) {
    // Maps to (0.9, -0.9): within the square, but about 1.27 from the centre and so outside the
    // circle used below.
    marker("Inside", {kRadius * 0.9f, 0, -kRadius * 0.9f});
    marker("Far", {kRadius * 1.5f, 0, 0});
    MinimapMarker* pinned = marker("Pinned", {0, 0, -kRadius * 3});
    // Lies at (0, -3) on the map, and is brought back to the edge at (0, -1) instead of being
    // dropped.
    pinned->keepInView = true;
    auto views = map_->markers();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].marker->object().name, "Inside");
    EXPECT_FALSE(views[0].pinned);
    EXPECT_TRUE(views[1].pinned);
    EXPECT_NEAR(views[1].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(views[1].position.y, -1.0f, 1e-5f);
    // A round map leaves out the corners of the square.
    map_->circular = true;
    EXPECT_EQ(listed(), (std::vector<std::string>{"Pinned"}));
}

TEST_F(Minimap, HigherOrderDrawsLaterAndEqualOrdersKeepTheirTurn) {
    marker("Player", {0, 0, 0})->order = 10;
    marker("A", {1, 0, 0});
    marker("Target", {2, 0, 0})->order = 5;
    marker("B", {3, 0, 0});
    // A and B keep the default order, which sorts below 5, and stay in the order they were added.
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "Target", "Player"}));
}

TEST_F(Minimap, WithoutATargetThereIsNoMap) {
    marker("A", {1, 0, 0});
    map_->setTarget(nullptr);
    EXPECT_TRUE(map_->markers().empty());
    map_->setTarget(&player_->transform());
    EXPECT_EQ(map_->markers().size(), 1u);
    // The controller has to let go of the target by itself here; player_ dangles afterwards.
    Component::destroy(player_);
    engine_.frame(1.0 / 60);
    EXPECT_FALSE(map_->hasTarget());
    EXPECT_TRUE(map_->markers().empty());
}

TEST_F(Minimap, TheMapCameraSeesWhatTheMarkersSay) {
    MinimapMarker* m = marker("M", {7, 3, -4});
    // A yaw that is no multiple of 90 degrees, so a wrong sign or swapped axes would show once the
    // map follows it.
    player_->transform().setEulerAngles({0, 35, 0});
    ASSERT_EQ(engine_.system<MinimapSystem>()->controller(), map_);
    for (bool follow : {false, true}) {
        SCOPED_TRACE(follow);
        map_->followRotation = follow;
        CameraView cam = map_->mapCamera(150);
        EXPECT_TRUE(cam.orthographic);
        EXPECT_FLOAT_EQ(cam.orthoSize, kRadius);
        EXPECT_NEAR(distance(cam.position, kPlayer + Vec3{0, 150, 0}), 0.0f, 1e-4f);
        EXPECT_NEAR(dot(cam.rotation * Vec3::forward(), Vec3{0, -1, 0}), 1.0f, 1e-5f);
        // Where the camera's square view puts the marker, in -1..1.
        Vec3 rel = m->transform().position() - cam.position;
        // The height difference, 3 - 150, lies along the viewing direction and drops out of both
        // dot products.
        Vec2 seen{dot(rel, cam.rotation * Vec3::right()) / cam.orthoSize,
                  dot(rel, cam.rotation * Vec3::up()) / cam.orthoSize};
        MarkerView v = map_->markers().at(0);
        EXPECT_NEAR(v.position.x, seen.x, 1e-4f);
        EXPECT_NEAR(v.position.y, seen.y, 1e-4f);
    }
    map_->setEnabled(false);
    EXPECT_EQ(engine_.system<MinimapSystem>()->controller(), nullptr);
}

}  // namespace
}  // namespace colossal
