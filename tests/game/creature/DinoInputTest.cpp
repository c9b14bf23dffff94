// The creature input: the camera-relative request from the stick, walking at half the deflection,
// sprint, the jump press kept for the next physics step, and the buttons handed to the controller.
#include <cmath>

#include "CreatureFixture.h"

namespace colossal::test {
namespace {

class CreatureInput : public CreatureScene {
protected:
    // ENV2, the creature on the ground with its input; a main camera turned by `cameraEuler` when asked.
    void build(bool withCamera, Vec3 cameraEuler = {0, 0, 0}) {
        setEnv(2);
        addGround();
        addCreature({0, 0, 0}, /*withInput=*/true);
        if (withCamera) {
            camera = scene->createObject("Main Camera");
            camera->tag = "MainCamera";
            camera->transform().setLocalPosition({0, 8, -20});
            camera->transform().setLocalEulerAngles(cameraEuler);
        }
        open();
    }
    // Console buttons reach the input phase of the next frame.
    void hold(const char* name, bool down) { input->setButton(name, down); }
    Object* camera = nullptr;
};

TEST_F(CreatureInput, TheFullStickWalksAtHalfSpeedAlongALevelCamera) {
    build(true);
    input->setAxis("Vertical", 1);
    frames(1);
    EXPECT_NEAR(dinoInput->m_Move.length(), 0.5f, 1e-5f);
    EXPECT_NEAR(dinoInput->m_Move.z, 0.5f, 1e-5f);
    frames(20);
    EXPECT_NEAR(body->velocity().z, kMaxSpeed * 0.5f, 0.1f) << "less the ground's friction in the step";
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
}

// The camera's tilt stays in the request; the controller's ground projection shortens it.
TEST_F(CreatureInput, ACameraLookingDownShortensTheForwardRequest) {
    build(true, {30, 0, 0});
    input->setAxis("Vertical", 1);
    frames(1);
    EXPECT_NEAR(dinoInput->m_Move.length(), 0.5f, 1e-5f) << "the tilt is not removed";
    EXPECT_LT(dinoInput->m_Move.y, -0.2f);
    EXPECT_NEAR(controller->movement.m_ForwardAmount, 0.5f * std::cos(30 * kDeg2Rad), 1e-4f);
}

TEST_F(CreatureInput, TheStickIsCameraRelative) {
    build(true, {0, 90, 0});  // the camera looks along +X
    input->setAxis("Vertical", 1);
    input->setAxis("Horizontal", 1);
    frames(1);
    EXPECT_NEAR(dinoInput->m_Move.x, 0.5f, 1e-5f);
    EXPECT_NEAR(dinoInput->m_Move.z, -0.5f, 1e-5f) << "right of a camera facing +X is -Z";
}

TEST_F(CreatureInput, SprintWithTheStickCentredRunsAlongTheView) {
    build(true, {0, 90, 0});
    hold("Sprint", true);
    frames(2);
    EXPECT_TRUE(dinoInput->sprint);
    EXPECT_NEAR(dinoInput->m_Move.x, 1, 1e-5f);
    EXPECT_NEAR(dinoInput->m_Move.length(), 1, 1e-5f);
    EXPECT_NEAR(dinoInput->m_CamForward.x, 1, 1e-5f);
    hold("Sprint", false);
    frames(2);
    EXPECT_FALSE(dinoInput->sprint);
    EXPECT_EQ(dinoInput->m_Move.length(), 0);
}

// Without a main camera the stick reads along the world axes, and sprint (mend) runs along world
// forward instead of along a camera that is not there.
TEST_F(CreatureInput, WithoutAMainCameraTheWorldAxesServe) {
    std::vector<std::string> warnings;
    Log::setSink([&](const Json& e) {
        if (e.value("event", "") == "warning") warnings.push_back(e.value("message", ""));
    });
    build(false);
    Log::setSink(nullptr);
    EXPECT_FALSE(dinoInput->m_Cam);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find("no main camera found"), std::string::npos) << warnings.front();

    input->setAxis("Horizontal", -1);
    frames(1);
    EXPECT_EQ(dinoInput->m_Move, (Vec3{-0.5f, 0, 0}));
    input->setAxis("Horizontal", 0);
    hold("Sprint", true);
    frames(2);
    EXPECT_EQ(dinoInput->m_Move, (Vec3{0, 0, 1}));
    EXPECT_EQ(dinoInput->m_CamForward, Vec3{}) << "no camera forward was ever taken";
}

// A jump pressed in a frame without a physics step waits for the next step and is used once.
TEST_F(CreatureInput, AJumpPressIsKeptForTheNextPhysicsStepAndUsedOnce) {
    build(true);
    creature->transform().setPosition({0, 30, 0});  // in the air, where a jump step leaves the velocity
    hold("Jump", true);
    frames(1, 0.004f);  // the press arrives; not enough time for a physics step
    hold("Jump", false);
    frames(1, 0.004f);  // released; still no step
    EXPECT_TRUE(dinoInput->m_Jump);
    body->setVelocity({4, 0, 0});
    input->setAxis("Vertical", 1);
    frames(1, 0.02f);  // the step that uses it: the velocity is left alone
    EXPECT_FALSE(dinoInput->m_Jump);
    EXPECT_NEAR(body->velocity().x, 4, 1e-4f);
    frames(1, 0.02f);  // the next step drives again
    EXPECT_NEAR(body->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(body->velocity().z, kMaxSpeed * 0.5f, 1e-3f);
}

TEST_F(CreatureInput, TheButtonsReachTheControllerEveryFrame) {
    build(true);
    hold("Fire", true);
    hold("Up", true);
    frames(1);
    EXPECT_TRUE(controller->movement.fire);
    EXPECT_TRUE(controller->movement.upButton);
    EXPECT_TRUE(dinoInput->upButton);
    hold("Fire", false);
    frames(1);
    EXPECT_FALSE(controller->movement.fire);
    EXPECT_TRUE(controller->movement.upButton);
}

}  // namespace
}  // namespace colossal::test
