#include "creature/CreatureMovement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void CreatureMovement::start() {
    body_ = owner_.need<RigidBody>();
    anim_ = owner_.need<Animator>();
    // Nothing in a level changes the environment: its keys are read once here, not every step.
    env1_ = prefs::get(keys::kEnv1) == 1;
    env2_ = prefs::get(keys::kEnv2) == 1;
    if (RigidBody* rb = body_.get()) {
        // Never toppled; in the first environment also held at the start height.
        if (env1_) rb->constraints = RigidBody::FreezeRotation | RigidBody::FreezePositionY;
        if (env2_) rb->constraints = RigidBody::FreezeRotation;
    }
    std::vector<Collider*> colliders;
    owner_.object().getComponentsInChildren(colliders);
    for (Collider* c : colliders)
        if (!c->isTrigger()) colliders_.emplace_back(c);
    standOnFeet(true);
}

// Walking, the creature stands on its feet: only the bottom of its root's collider may lift it (a kerb,
// a low wall), never its head pressing a roof edge nor its body jammed against a wall. In flight every
// contact pushes as it comes.
void CreatureMovement::standOnFeet(bool walking) {
    constexpr float kStepShare = 0.4f;  // of the body's half width: the highest step it takes
    for (const Ref<Collider>& ref : colliders_) {
        Collider* c = ref.get();
        if (!c) continue;
        const ColliderShape s = c->shape();
        const float halfWidth = s.kind == ColliderShape::Box ? std::min(s.size.x, s.size.z) / 2 : s.radius;
        const bool feet = &c->object() == &owner_.object();
        c->stepHeight = !walking ? std::numeric_limits<float>::infinity() : feet ? kStepShare * halfWidth : 0;
    }
}

Animator* CreatureMovement::animator() const { return anim_.get(); }

void CreatureMovement::fixedUpdate() {
    // Flight's climb acts on the body before the step's movement request, as gravity would: the
    // airborne rule then keeps it while "Up" is held, and the creature hovers once it is let go.
    RigidBody* rb = body_.get();
    if (!rb || !flying_) return;
    if (upButton) landing_ = false;
    const bool lifting = lift_ > 0;
    lift_ -= Component::time().fixedDeltaTime;
    if (upButton || lifting || landing_) {
        Vec3 v = rb->velocity();
        rb->setVelocity({v.x, landing_ ? -climbSpeed : climbSpeed, v.z});
        climbing_ = true;
    } else if (climbing_) {
        Vec3 v = rb->velocity();
        rb->setVelocity({v.x, 0, v.z});
        climbing_ = false;
    }
}

void CreatureMovement::move(Vec3 move, bool jump) {
    Transform& t = owner_.transform();
    if (move.length() > 1) move = move.normalized();
    move = t.rotation().inverse() * move;
    checkGroundStatus();
    if (landing_ && !upButton && m_IsGrounded) {
        fall();  // down: it walks again, and the animation lands with this step's ground contact
        if (Animator* a = anim_.get()) a->setTrigger("Landed");
    }
    move = move - m_GroundNormal * dot(move, m_GroundNormal);
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;

    // The turn is a fixed share per physics step, not scaled by the step time.
    const float turnSpeed =
        m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * clamp01(m_ForwardAmount);
    t.rotate({0, m_TurnAmount * turnSpeed * 0.3f, 0});

    if (m_IsGrounded) {
        if (!fire) applyGroundVelocity();  // breathing fire on the ground: the creature stops driving
    } else if (!jump && !upButton) {
        applyGroundVelocity();
    }
    updateAnimator(move);
}

void CreatureMovement::takeOff() {
    if (RigidBody* rb = body_.get()) rb->useGravity = false;
    if (!flying_ && m_IsGrounded) lift_ = takeOffLift;  // from the ground it rises clear of it
    flying_ = true;
    landing_ = false;
    standOnFeet(false);
}

void CreatureMovement::land() {
    if (flying_) landing_ = true;
}

void CreatureMovement::fall() {
    flying_ = climbing_ = landing_ = false;
    lift_ = 0;
    standOnFeet(true);
    if (RigidBody* rb = body_.get()) rb->useGravity = true;
}

void CreatureMovement::checkGroundStatus() {
    PhysicsSystem* physics = PhysicsSystem::current();
    RaycastHit hit;
    const Vec3 origin = owner_.transform().position() + Vec3::up() * 0.0001f;
    const bool grounded = physics && physics->raycast(origin, -Vec3::up(), m_GroundCheckDistance,
                                                      static_cast<uint32_t>(GroundLayer), &hit);
    m_IsGrounded = grounded;
    m_GroundNormal = grounded ? hit.normal : Vec3::up();
    if (Animator* a = anim_.get()) a->applyRootMotion = grounded;
}

void CreatureMovement::applyGroundVelocity() {
    RigidBody* rb = body_.get();
    if (!rb) return;
    const Vec3 f = owner_.transform().forward() * (MaxSpeed * m_ForwardAmount);
    if (env1_) rb->setVelocity(f);
    if (env2_) rb->setVelocity({f.x, rb->velocity().y, f.z});
}

void CreatureMovement::updateAnimator(Vec3 move) {
    Animator* a = anim_.get();
    if (!a) return;
    const float dt = Component::time().deltaTime;
    a->setFloat("Forward", m_ForwardAmount, 0.1f, dt);
    a->setFloat("Turn", m_TurnAmount, 0.1f, dt);
    a->setBool("Fire", fire);
    a->setBool("Flying", flying_);
    // A fire breath under way is not cut off by a change of ground.
    const std::string state = a->currentState();
    const float t = a->normalizedTime();
    const bool breathing = (state == "breath fire" || state == "fly breath fire") && t > 0.2f && t < 0.9f;
    if (!breathing) a->setBool("OnGround", m_IsGrounded);
    if (!m_IsGrounded) {
        if (RigidBody* rb = body_.get()) a->setFloat("Jump", rb->velocity().y);
    }
    const bool moving = m_IsGrounded && move.length() > 0;
    a->speed = moving ? m_AnimSpeedMultiplier : 1;
    Globalscript::checkMovement = moving;
}

void CreatureMovement::describe(DescribePart<CreatureMovement>& d) {
    COLOSSAL_FIELDS(d, m_MovingTurnSpeed, m_StationaryTurnSpeed, m_AnimSpeedMultiplier, m_GroundCheckDistance,
                    MaxSpeed, GroundLayer, climbSpeed, takeOffLift, m_IsGrounded, m_GroundNormal,
                    m_TurnAmount, m_ForwardAmount, fire, upButton);
    COLOSSAL_RANGE(d, 0, 1e5, m_MovingTurnSpeed, m_StationaryTurnSpeed);
    COLOSSAL_RANGE(d, 0, 100, m_AnimSpeedMultiplier);
    COLOSSAL_RANGE(d, 0, 1000, m_GroundCheckDistance, MaxSpeed, climbSpeed);
}

}  // namespace colossal
