// The follow cameras: SmoothFollow's damped heading and height behind the target and its quarter
// turns by the camera-turn button, and CameraFollow's fixed horizontal offset.
#include <gtest/gtest.h>

#include <cmath>

#include "creature/CameraFollow.h"
#include "creature/SmoothFollow.h"
#include "level/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace colossal::test {
namespace {

// std::fmod keeps the sign of its first argument, so a negative angle needs the extra turn: -4
// becomes 356. Headings can then be compared as plain numbers from 0 up to 360.
float wrap(float deg) {
    float d = std::fmod(deg, 360.0f);
    return d < 0 ? d + 360 : d;
}

class FollowCamera : public ::testing::Test {
protected:
    // The scene is built here but not opened, so a test can still change the objects first. The
    // raw pointers outlive the move into scenePtr and later into the engine, because only
    // ownership moves.
    FollowCamera() {
        engine.prefs = store.get();
        auto scene = std::make_unique<Scene>("Cameras");
        target = scene->createObject("Target");
        target->transform().setLocalPosition({10, 2, 5});
        camera = scene->createObject("Camera");
        follow = camera->addComponent<SmoothFollow>();
        follow->target = &target->transform();
        handler = scene->createObject("GameHandler")->addComponent<GameHandler>();
        scenePtr = std::move(scene);
    }
    ~FollowCamera() override { engine.openScene(std::make_unique<Scene>("Empty")); }
    // Call this once per test: it leaves scenePtr null.
    void open() { engine.openScene(std::move(scenePtr)); }
    float heading() const { return wrap(camera->transform().eulerAngles().y); }

    // Declared before engine, so it is destroyed after it; engine.prefs is only a raw pointer to
    // this store.
    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    Engine engine;
    std::unique_ptr<Scene> scenePtr;
    Object* target = nullptr;
    Object* camera = nullptr;
    SmoothFollow* follow = nullptr;
    GameHandler* handler = nullptr;
};

TEST_F(FollowCamera, TheDefaultsAndTheInstance) {
    // The arithmetic in the damping test below rests on these values.
    EXPECT_EQ(follow->distance, 10);
    EXPECT_EQ(follow->height, 5);
    EXPECT_EQ(follow->heightDamping, 2);
    EXPECT_EQ(follow->rotationDamping, 3);
    EXPECT_EQ(follow->X, 0);
    open();
    EXPECT_EQ(SmoothFollow::instance.get(), follow) << "set at creation";
}

// One frame of 0.1 s: the heading moves 3 x 0.1 of the way along the shorter arc, the height 2 x 0.1,
// and the camera sits `distance` behind the target along the new heading, looking at it.
TEST_F(FollowCamera, DampsHeadingAndHeightAndLooksAtTheTarget) {
    const struct {
        // X is added to the target's heading, so {0, 0, 90} expects the same 27 as {0, 90, 0}.
        // From 350 to 10 the short arc is +20, and 0.3 of it gives 356; from 0 to 300 it is -60,
        // giving 342.
        float cameraHeading, targetHeading, X, expectedHeading;
    } cases[] = {
        {0, 90, 0, 27},  {350, 10, 0, 356},  // across north, not the long way round
        {10, 350, 0, 4}, {0, 0, 90, 27},    {0, 300, 0, 342},
    };
    for (const auto& c : cases) {
        camera->transform().setLocalPosition({0, 0, 0});
        camera->transform().setLocalEulerAngles({0, c.cameraHeading, 0});
        target->transform().setLocalEulerAngles({0, c.targetHeading, 0});
        follow->X = c.X;
        // Only the first case opens the scene. Later cases reuse it, which works because both
        // headings and the camera's position are set afresh above.
        if (scenePtr) open();
        engine.frame(0.1);
        EXPECT_NEAR(heading(), c.expectedHeading, 1e-2f) << c.cameraHeading << " -> " << c.targetHeading;
        const Vec3 t = target->transform().position();
        const Vec3 p = camera->transform().position();
        // With the target at height 2 the goal is 7, so one frame lifts the camera from 0 to 1.4.
        EXPECT_NEAR(p.y, 0 + (t.y + 5 - 0) * 0.2f, 1e-4f);
        const float a = c.expectedHeading * kDeg2Rad;
        EXPECT_NEAR(p.x, t.x - std::sin(a) * 10, 1e-3f);
        EXPECT_NEAR(p.z, t.z - std::cos(a) * 10, 1e-3f);
        const Vec3 look = camera->transform().forward();
        const Vec3 toTarget = (t - p).normalized();
        EXPECT_GT(dot(look, toTarget), 0.9999f);
    }
}

TEST_F(FollowCamera, WithoutATargetTheCameraStays) {
    follow->target = nullptr;
    camera->transform().setLocalPosition({1, 2, 3});
    open();
    engine.frame(0.1);
    EXPECT_EQ(camera->transform().position(), (Vec3{1, 2, 3}));
}

// Presses 1 to 4 turn the camera to 90, 180, 270 and 360 degrees; the fourth starts the count again.
TEST_F(FollowCamera, TheCameraButtonTurnsInQuarters) {
    open();
    const struct {
        float X;
        int counter;
    } presses[] = {{90, 1}, {180, 2}, {270, 3}, {360, 0}, {90, 1}};
    for (int i = 0; i < 5; ++i) {
        // No frame runs between presses, so X and the counter must change within the call itself.
        handler->CamRotate();
        EXPECT_EQ(follow->X, presses[i].X) << "press " << i + 1;
        EXPECT_EQ(handler->Camswitcher, presses[i].counter) << "press " << i + 1;
    }
}

TEST_F(FollowCamera, FourTurnsBringTheCameraBackBehindTheTarget) {
    target->transform().setLocalEulerAngles({0, 40, 0});
    open();
    for (int i = 0; i < 4; ++i) {
        handler->CamRotate();
        // Two seconds per press let the heading settle: each frame leaves 0.95 of the gap, so 120
        // frames shrink 90 degrees to about 0.2, inside the 0.5 allowed.
        for (int f = 0; f < 120; ++f) engine.frame(1.0 / 60);
    }
    EXPECT_EQ(follow->X, 360);
    EXPECT_NEAR(heading(), 40, 0.5f) << "360 is the heading of 0";
}

TEST(CameraFollowTest, KeepsItsStartOffsetAndItsOwnHeight) {
    Engine engine;
    auto scene = std::make_unique<Scene>("Cameras");
    Object* target = scene->createObject("Target");
    target->transform().setLocalPosition({2, 0, 3});
    Object* cam = scene->createObject("Camera");
    cam->transform().setLocalPosition({5, 9, -4});
    cam->transform().setLocalEulerAngles({20, 10, 0});
    auto* f = cam->addComponent<CameraFollow>();
    f->target = &target->transform();
    engine.openScene(std::move(scene));
    engine.frame(0.01);
    // The offsets are camera minus target at the start: 5 - 2 and -4 - 3.
    EXPECT_EQ(f->XOffset, 3);
    EXPECT_EQ(f->ZOffset, -7);

    // The target also rises by 6, which must not reach the camera's height. The goal for x becomes
    // 12 + 3 = 15.
    target->transform().setLocalPosition({12, 6, 3});
    engine.frame(0.01);  // 20 x 0.01 of the way
    EXPECT_NEAR(cam->transform().position().x, 5 + (15 - 5) * 0.2f, 1e-4f);
    EXPECT_EQ(cam->transform().position().y, 9);
    EXPECT_NEAR(cam->transform().position().z, -4, 1e-4f);
    // 20 x 0.1 is 2, so the step has to be capped at 1; uncapped, x would run from 7 past 15 to
    // 23.
    engine.frame(0.1);  // a long frame arrives at once
    EXPECT_NEAR(cam->transform().position().x, 15, 1e-4f);
    EXPECT_NEAR(cam->transform().eulerAngles().x, 20, 1e-3f) << "never turned";
}

}  // namespace
}  // namespace colossal::test
