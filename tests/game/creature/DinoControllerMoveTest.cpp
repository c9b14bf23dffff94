// The creature controller's movement: constraints by environment, the ground check, the velocity
// rules on the ground and in the air, the turn per physics step and the animation parameters.
#include <cmath>

#include "CreatureFixture.h"
#include "platform/anim/Damp.h"

namespace colossal::test {
namespace {

class CreatureMove : public CreatureScene {
protected:
    // A fresh scene: ground at 0, the creature at `at` (turned by `euler`), in environment `env`.
    void build(int env, Vec3 at = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
        scene = std::make_unique<Scene>("CreatureTest");
        setEnv(env);
        addGround();
        addCreature(at)->transform().setLocalEulerAngles(euler);
        open();
    }
    // One request, then the physics step that moves the body.
    void step(Vec3 move, bool jump = false) {
        controller->Move(move, jump);
        frames(1);
    }
    float heading() const { return creature->transform().eulerAngles().y; }
};

TEST_F(CreatureMove, TheEnvironmentDecidesTheConstraints) {
    const struct {
        int env;
        uint32_t constraints;
    } cases[] = {
        {1, RigidBody::FreezeRotation | RigidBody::FreezePositionY},
        {2, RigidBody::FreezeRotation},
        {0, RigidBody::FreezeRotationX},  // as the scene had it
    };
    for (const auto& c : cases) {
        scene = std::make_unique<Scene>("CreatureTest");
        setEnv(c.env);
        addCreature({0, 0, 0});
        body->constraints = RigidBody::FreezeRotationX;
        open(1);
        EXPECT_EQ(body->constraints, c.constraints) << "ENV" << c.env;
    }
}

TEST_F(CreatureMove, StandingOnTheGroundLayerIsGroundedAndOffItIsAirborne) {
    build(2);
    step({});
    EXPECT_TRUE(controller->movement.m_IsGrounded);
    EXPECT_TRUE(anim->applyRootMotion);
    EXPECT_TRUE(anim->getBool("OnGround"));

    // Ground on another layer does not count.
    scene = std::make_unique<Scene>("CreatureTest");
    addGround()->setLayer(0);
    addCreature({0, 0, 0});
    open();
    step({});
    EXPECT_FALSE(controller->movement.m_IsGrounded);
    EXPECT_FALSE(anim->applyRootMotion);
    EXPECT_EQ(controller->movement.m_GroundNormal, Vec3::up());
}

// The vertical position is held in the first environment even when the creature's forward direction
// points up or down and the velocity it is given has a vertical part.
TEST_F(CreatureMove, EnvOneKeepsTheHeightWhateverTheForwardDirection) {
    for (float pitch : {-8.0f, 0.0f, 8.0f}) {
        build(1, {0, 0, 0}, {pitch, 0, 0});
        const float y0 = creature->transform().position().y;
        float largestVertical = 0;
        for (int i = 0; i < 50; ++i) {
            controller->Move({0, 0, 1}, false);
            largestVertical = std::max(largestVertical, std::fabs(body->velocity().y));
            frames(1);
        }
        EXPECT_EQ(creature->transform().position().y, y0) << pitch;
        EXPECT_GT(creature->transform().position().z, 5) << pitch;
        if (pitch != 0) {
            EXPECT_GT(largestVertical, 0.5f) << pitch << ": the velocity did point up or down";
        }
    }
}

// Off a ledge in the second environment only the horizontal velocity is driven: the fall goes on.
TEST_F(CreatureMove, EnvTwoKeepsTheFallingSpeedOffALedge) {
    build(2, {0, 30, 0});
    const float fall = body->velocity().y;
    ASSERT_LT(fall, -1);
    for (int i = 0; i < 25; ++i) step({0, 0, 1});
    EXPECT_FALSE(controller->movement.m_IsGrounded);
    EXPECT_NEAR(body->velocity().y, fall - 9.81f * 25 * kStep, 0.05f) << "gravity goes on adding to the fall";
    EXPECT_NEAR(body->velocity().z, kMaxSpeed, 1e-3f);
    EXPECT_NEAR(anim->getFloat("Jump"), body->velocity().y, 0.25f) << "the vertical velocity, undamped";
}

TEST_F(CreatureMove, ARequestLongerThanOneActsAsOne) {
    const struct {
        Vec3 move;
        float forward, turn;
    } cases[] = {
        {{0, 0, 2}, 1, 0},       {{0, 0, 1}, 1, 0},
        {{0, 0, 0.5f}, 0.5f, 0}, {{2, 0, 2}, std::sqrt(0.5f), kPi / 4},
        {{0, 0, -3}, -1, kPi},
    };
    for (const auto& c : cases) {
        build(1);
        controller->Move(c.move, false);
        EXPECT_NEAR(controller->movement.m_ForwardAmount, c.forward, 1e-5f) << c.move.x << "," << c.move.z;
        EXPECT_NEAR(controller->movement.m_TurnAmount, c.turn, 1e-5f) << c.move.x << "," << c.move.z;
        EXPECT_NEAR(body->velocity().length(), kMaxSpeed * std::fabs(c.forward), 1e-3f);
    }
}

TEST_F(CreatureMove, AZeroRequestStopsAndClearsCheckMovement) {
    for (int env : {1, 2}) {
        build(env);
        step({0, 0, 1});
        EXPECT_TRUE(Globalscript::checkMovement);
        body->setVelocity({2, -0.5f, 4});
        controller->Move({}, false);
        EXPECT_FALSE(Globalscript::checkMovement) << env;
        EXPECT_EQ(controller->movement.m_ForwardAmount, 0);
        const Vec3 v = body->velocity();
        EXPECT_EQ(v.x, 0) << env;
        EXPECT_EQ(v.z, 0) << env;
        EXPECT_EQ(v.y, env == 1 ? 0 : -0.5f) << env << ": the second environment keeps the vertical velocity";
        EXPECT_EQ(anim->speed, 1);
    }
}

// The turn: lerp(stationary, moving, forward clamped to 0..1) x turn amount x 0.3 degrees per step.
TEST_F(CreatureMove, TheTurnIsAFixedShareOfEachPhysicsStep) {
    build(1);
    controller->Move({1, 0, 0}, false);  // a quarter turn to the right while standing
    EXPECT_NEAR(heading(), kPi / 2 * 180 * 0.3f, 1e-3f);
    build(1);
    controller->Move({std::sin(0.2f), 0, std::cos(0.2f)}, false);
    const float speed = 180 + (360 - 180) * std::cos(0.2f);
    EXPECT_NEAR(heading(), 0.2f * speed * 0.3f, 1e-3f);
}

TEST_F(CreatureMove, FireOnTheGroundTurnsWithoutDriving) {
    build(1);
    controller->movement.fire = true;
    body->setVelocity({1, 0, 2});
    controller->Move({1, 0, 0}, false);
    EXPECT_GT(heading(), 10);
    EXPECT_EQ(body->velocity(), (Vec3{1, 0, 2}));
    EXPECT_TRUE(anim->getBool("Fire"));

    // In the air the creature keeps flying forward while it breathes fire.
    build(2, {0, 30, 0});
    controller->movement.fire = true;
    controller->Move({0, 0, 1}, false);
    EXPECT_NEAR(body->velocity().z, kMaxSpeed, 1e-4f);
}

TEST_F(CreatureMove, JumpOnTheGroundChangesNothingAndInTheAirSkipsTheStep) {
    for (bool jump : {false, true}) {
        build(1);
        controller->Move({0, 0, 1}, jump);
        EXPECT_EQ(body->velocity(), (Vec3{0, 0, kMaxSpeed})) << jump;
    }
    build(2, {0, 30, 0});
    body->setVelocity({3, -1, 0});
    controller->Move({0, 0, 1}, true);
    EXPECT_EQ(body->velocity(), (Vec3{3, -1, 0})) << "the jump step leaves the velocity";
    controller->movement.upButton = true;
    controller->Move({0, 0, 1}, false);
    EXPECT_EQ(body->velocity(), (Vec3{3, -1, 0})) << "so does a held Up";
    controller->movement.upButton = false;
    controller->Move({0, 0, 1}, false);
    EXPECT_EQ(body->velocity(), (Vec3{0, -1, kMaxSpeed}));
}

TEST_F(CreatureMove, TheAnimationFollowsTheRequest) {
    build(1);
    controller->movement.m_AnimSpeedMultiplier = 1.4f;
    controller->Move({0.3f, 0, 0.4f}, false);
    const float dt = engine.time().deltaTime;
    float vf = 0, vt = 0;
    EXPECT_FLOAT_EQ(anim->getFloat("Forward"), dampTowards(0, 0.4f, vf, 0.1f, dt));
    EXPECT_FLOAT_EQ(anim->getFloat("Turn"), dampTowards(0, std::atan2(0.3f, 0.4f), vt, 0.1f, dt));
    EXPECT_TRUE(anim->getBool("OnGround"));
    EXPECT_EQ(anim->getFloat("Jump"), 0) << "set only in the air";
    EXPECT_FLOAT_EQ(anim->speed, 1.4f);
    EXPECT_TRUE(Globalscript::checkMovement);

    build(2, {0, 30, 0});
    controller->movement.m_AnimSpeedMultiplier = 1.4f;
    controller->Move({0, 0, 0.4f}, false);
    EXPECT_FALSE(anim->getBool("OnGround"));
    EXPECT_EQ(anim->speed, 1) << "airborne";
    EXPECT_FALSE(Globalscript::checkMovement);
}

// A fire breath between 0.2 and 0.9 of its time keeps "OnGround" through a change of ground.
TEST_F(CreatureMove, AFireBreathUnderWayKeepsOnGround) {
    const struct {
        const char* state;
        float time;
        bool before, grounded, after;
    } cases[] = {
        {"breath fire", 0.1f, true, false, false},    {"breath fire", 0.5f, true, false, true},
        {"breath fire", 0.95f, true, false, false},   {"fly breath fire", 0.5f, false, true, false},
        {"fly breath fire", 0.2f, false, true, true}, {"idle", 0.5f, true, false, false},
    };
    for (const auto& c : cases) {
        build(2);
        const bool breathing = std::string(c.state) != "idle";
        controller->movement.fire = breathing;
        anim->setBool("Fire", breathing);
        anim->setBool("OnGround", c.before);
        anim->play(c.state);
        const AnimatorController& data = *anim->controllerData();
        anim->step(c.time * data.states[data.findState(c.state)].length());
        ASSERT_EQ(anim->currentState(), c.state);
        ASSERT_NEAR(anim->normalizedTime(), c.time, 1e-4f);
        if (!c.grounded) creature->transform().setPosition({0, 30, 0});  // the ground is gone from under it
        controller->Move({}, false);
        EXPECT_EQ(controller->movement.m_IsGrounded, c.grounded);
        EXPECT_EQ(anim->getBool("OnGround"), c.after) << c.state << " at " << c.time;
    }
}

}  // namespace
}  // namespace colossal::test
