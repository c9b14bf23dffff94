#pragma once
// How the creature moves: the input's movement request of each physics step becomes a turn, a body
// velocity (by the environment's rule) and the animation's parameters; after take-off, "Up" climbs.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Animator;
class Collider;
class RigidBody;

class CreatureMovement {
public:
    explicit CreatureMovement(Component& owner) : owner_(owner) {}

    // Tuning.
    float m_MovingTurnSpeed = 360;
    float m_StationaryTurnSpeed = 180;
    float m_AnimSpeedMultiplier = 1;
    float m_GroundCheckDistance = 0.1f;
    float MaxSpeed = 0;
    int GroundLayer = 0;  // layer mask of what counts as ground
    // Flight: while "Up" is held after take-off the creature climbs at this speed, and hovers once let go.
    float climbSpeed = 6;
    // Take-off lifts the creature clear of the ground for this long; landing sinks it at climb speed.
    float takeOffLift = 0.8f;

    // Run-time state.
    bool m_IsGrounded = false;
    Vec3 m_GroundNormal = Vec3::up();
    float m_TurnAmount = 0;     // radians, local frame
    float m_ForwardAmount = 0;  // local frame, -1..1
    bool fire = false;          // fire-breath button held (from the input)
    bool upButton = false;      // "Up" button held (from the input)

    // Fetches the body and the animation controller and constrains the body by the environment.
    void start();
    // Flight's climb, before the step's movement request.
    void fixedUpdate();
    void move(Vec3 move, bool jump);
    // Take-off: gravity off and a short lift. Landing: a descent, then gravity back on at the ground.
    // Falling for good (death): gravity back on at once, no more climbing.
    void takeOff();
    void land();
    void fall();
    bool flying() const { return flying_; }

    Animator* animator() const;

    static void describe(DescribePart<CreatureMovement>& d);

private:
    void checkGroundStatus();
    void applyGroundVelocity();
    void updateAnimator(Vec3 move);
    void standOnFeet(bool walking);

    Component& owner_;
    Ref<RigidBody> body_;
    Ref<Animator> anim_;
    std::vector<Ref<Collider>> colliders_;  // its solid ones; the root's are its feet
    bool env1_ = false, env2_ = false;      // "ENV1" / "ENV2" hold 1
    bool flying_ = false;                   // take-off switched gravity off
    bool climbing_ = false;                 // the last physics step climbed or sank
    bool landing_ = false;                  // sinking towards the ground
    float lift_ = 0;                        // take-off lift still to go, seconds
};

}  // namespace colossal
