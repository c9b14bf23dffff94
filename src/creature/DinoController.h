#pragma once
// The player's creature: turns the input's movement request (one per physics step) into turning, a
// body velocity and animation parameters, and carries the attacks, the energy cost of Challenge-mode
// attacks, flight, death and the creature's share of the first-play tutorial. One component serves
// every creature kind in both environments.
#include <cstdint>

#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

class Animator;
class Image;
class RigidBody;

class DinoController : public Component {
public:
    static inline Ref<DinoController> instance;  // the controller that started last (null once gone)

    // Movement tuning.
    float m_MovingTurnSpeed = 360;
    float m_StationaryTurnSpeed = 180;
    float m_AnimSpeedMultiplier = 1;
    float m_GroundCheckDistance = 0.1f;
    float MaxSpeed = 0;
    int GroundLayer = 0;  // layer mask of what counts as ground
    // Flight: while "Up" is held after ForceFly the creature climbs at this speed, and hovers once let go.
    float climbSpeed = 6;

    // Run-time state.
    bool m_IsGrounded = false;
    Vec3 m_GroundNormal = Vec3::up();
    float m_TurnAmount = 0;     // radians, local frame
    float m_ForwardAmount = 0;  // local frame, -1..1
    bool fire = false;          // fire-breath button held (from the input)
    bool upButton = false;      // "Up" button held (from the input)

    // Attacks and effects.
    Ref<Object> Hit;  // the hit volume, a box collider kept disabled between attacks
    float Delay = 0;  // seconds an attack lasts
    Template Fire;
    Ref<Object> point;
    Ref<Object> AttackingEffect;
    Template HammerPunch;
    Ref<Transform> ParticlePos;
    Ref<Object> getParticle;
    Ref<Object> fireFx;
    Ref<Object> Controls;

    // First-play tutorial.
    Ref<Image> uparrow;
    Ref<Object> hand, handanimation, note1, note2, rightarrow, guid;
    Ref<Object> joystick;  // carries the on-screen Joystick
    Ref<Object> dinoattack, gorillaattack, snakeattack;

    void Move(Vec3 move, bool jump);

    void AttackSimple();
    void Atack();
    void Atack2();
    void ForceFly();
    void Die();
    void disableMessage();
    void DinoHitCollider();
    void Apply_Explosion_Force();
    void wait();

    bool dead() const { return dead_; }

    void start() override;
    void fixedUpdate() override;
    void onContactBegin(Object& other) override;
    static void describe(Describe<DinoController>& d);

private:
    void checkGroundStatus();
    void applyGroundVelocity();
    void updateAnimator(Vec3 move);
    void fireAttack(const char* trigger);
    void setHitVolume(bool on);
    // The attack buttons of the current kinds accept presses again (true) or stop accepting them.
    void setAttackButtons(bool interactable);
    void setTutorialButtonInteractable(Kind kind, bool interactable);
    void roar();
    Ref<Object>& tutorialAttackButton(Kind kind);

    Ref<RigidBody> body_;
    Ref<Animator> anim_;
    bool env1_ = false, env2_ = false;  // "ENV1" / "ENV2" hold 1
    bool flying_ = false;               // ForceFly switched gravity off
    bool climbing_ = false;             // the last physics step climbed
    bool dead_ = false;
};

}  // namespace colossal
