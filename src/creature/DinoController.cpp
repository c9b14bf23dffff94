#include "creature/DinoController.h"

#include <cmath>
#include <string>

#include "creature/DinoInput.h"
#include "level/GameManager.h"
#include "level/Game_Dailogue.h"
#include "level/ScriptHolderKind.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/AudioHandler.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {

constexpr float kAttackCost = 0.2f;  // of the energy bar, per Challenge-mode attack
constexpr float kGroundPunchDelay = 1;
constexpr float kGroundPunchLifetime = 1;
constexpr float kWaitDelay = 1.5f;
constexpr float kFailDelay = 5;

void show(const Ref<Object>& o, bool shown) {
    if (Object* p = o.get()) p->setActive(shown);
}

BoxCollider* boxOf(const Ref<Object>& o) { return o ? o->getComponent<BoxCollider>() : nullptr; }

Image* healthBar() {
    Game_Dailogue* hud = Game_Dailogue::instance.get();
    return hud ? hud->HealthBar.get() : nullptr;
}

// The rotation a prefab file gives its top object (identity when it sets none).
Quat templateRotation(const Template& t) {
    try {
        const Json& doc = Component::engine().library().document(t.path);
        if (doc.contains("rotation")) {
            Quat q;
            Codec<Quat>::fromJson(doc["rotation"], q, nullptr);
            return q;
        }
    } catch (const DataError&) {
        // instantiate reports the broken template
    }
    return Quat{};
}

}  // namespace

// ---------------------------------------------------------------- start and movement

void DinoController::start() {
    instance = this;
    body_ = object().getComponent<RigidBody>();
    anim_ = object().getComponent<Animator>();
    if (!body_) warnMissing("RigidBody");
    if (!anim_) warnMissing("Animator");
    // Nothing in a level changes the environment: its keys are read once here, not every step.
    env1_ = prefs::get(keys::kEnv1) == 1;
    env2_ = prefs::get(keys::kEnv2) == 1;
    if (RigidBody* rb = body_.get()) {
        // Never toppled; in the first environment also held at the start height.
        if (env1_) rb->constraints = RigidBody::FreezeRotation | RigidBody::FreezePositionY;
        if (env2_) rb->constraints = RigidBody::FreezeRotation;
    }
}

void DinoController::fixedUpdate() {
    // Flight's climb acts on the body before the step's movement request, as gravity would: the
    // airborne rule then keeps it while "Up" is held, and the creature hovers once it is let go.
    RigidBody* rb = body_.get();
    if (!rb || !flying_) return;
    if (upButton) {
        Vec3 v = rb->velocity();
        rb->setVelocity({v.x, climbSpeed, v.z});
        climbing_ = true;
    } else if (climbing_) {
        Vec3 v = rb->velocity();
        rb->setVelocity({v.x, 0, v.z});
        climbing_ = false;
    }
}

void DinoController::Move(Vec3 move, bool jump) {
    if (dead_) return;
    if (move.length() > 1) move = move.normalized();
    move = transform().rotation().inverse() * move;
    checkGroundStatus();
    move = move - m_GroundNormal * dot(move, m_GroundNormal);
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;

    // The turn is a fixed share per physics step, not scaled by the step time.
    const float turnSpeed =
        m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * clamp01(m_ForwardAmount);
    transform().rotate({0, m_TurnAmount * turnSpeed * 0.3f, 0});

    if (m_IsGrounded) {
        if (!fire) applyGroundVelocity();  // breathing fire on the ground: the creature stops driving
    } else if (!jump && !upButton) {
        applyGroundVelocity();
    }
    updateAnimator(move);
}

void DinoController::checkGroundStatus() {
    PhysicsSystem* physics = PhysicsSystem::current();
    RaycastHit hit;
    const Vec3 origin = transform().position() + Vec3::up() * 0.0001f;
    const bool grounded = physics && physics->raycast(origin, -Vec3::up(), m_GroundCheckDistance,
                                                      static_cast<uint32_t>(GroundLayer), &hit);
    m_IsGrounded = grounded;
    m_GroundNormal = grounded ? hit.normal : Vec3::up();
    if (Animator* a = anim_.get()) a->applyRootMotion = grounded;
}

void DinoController::applyGroundVelocity() {
    RigidBody* rb = body_.get();
    if (!rb) return;
    const Vec3 f = transform().forward() * (MaxSpeed * m_ForwardAmount);
    if (env1_) rb->setVelocity(f);
    if (env2_) rb->setVelocity({f.x, rb->velocity().y, f.z});
}

void DinoController::updateAnimator(Vec3 move) {
    Animator* a = anim_.get();
    if (!a) return;
    const float dt = time().deltaTime;
    a->setFloat("Forward", m_ForwardAmount, 0.1f, dt);
    a->setFloat("Turn", m_TurnAmount, 0.1f, dt);
    a->setBool("Fire", fire);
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

// ---------------------------------------------------------------- attacks

void DinoController::AttackSimple() {
    if (dead_) return;
    if (prefs::get(keys::kChallengeMode) != 1) {
        if (Animator* a = anim_.get()) a->setTrigger("Attack1");
        setHitVolume(true);
        if (AudioHandler* audio = AudioHandler::instance.get()) audio->PlayRaorSound();
        invoke("DinoHitCollider", Delay);
        setAttackButtons(false);
        return;
    }

    invoke("DinoHitCollider", Delay);
    for (const CreatureKind* k : currentKinds()) {
        if (k->kind == Kind::Gorilla) invoke("Apply_Explosion_Force", kGroundPunchDelay);
        if (Button* b = ScriptHolderKind::attackButtonOf(k->kind)) b->interactable = false;
        if (prefs::get(keys::kFirstTime) == 1) {
            show(handanimation, false);
            show(rightarrow, true);
            show(note2, false);
            show(guid, true);
            setTutorialButtonInteractable(k->kind, false);
            prefs::set(keys::kFirstTime, 2);
        } else {
            show(guid, true);
        }
    }

    Image* bar = healthBar();
    if (!bar) {
        warnMissing("Game_Dailogue.HealthBar");
        return;
    }
    if (bar->fillAmount() > kAttackCost) {
        bar->setFillAmount(bar->fillAmount() - kAttackCost);
        if (Animator* a = anim_.get()) a->setTrigger("Attack1");
        setHitVolume(true);
        roar();
    } else if (Game_Dailogue* hud = Game_Dailogue::instance.get()) {
        show(hud->messageText, true);
    }
}

void DinoController::Atack() { fireAttack("Attack"); }
void DinoController::Atack2() { fireAttack("Attack2"); }

void DinoController::fireAttack(const char* trigger) {
    if (dead_) return;
    if (Animator* a = anim_.get()) a->setTrigger(trigger);
    if (BoxCollider* box = boxOf(Hit))
        box->setEnabled(true);
    else
        warnMissing("Hit");
    if (point) {
        AttackingEffect = instantiate(Fire, point->transform().position(), point->transform().rotation());
    } else {
        warnMissing("point");
    }
    // Without a sound player the roar is left out; the attack goes on.
    roar();
    invoke("DinoHitCollider", Delay);
}

void DinoController::DinoHitCollider() {
    if (Game_Dailogue* hud = Game_Dailogue::instance.get()) show(hud->messageText, false);
    setHitVolume(false);
    setAttackButtons(true);
}

void DinoController::Apply_Explosion_Force() {
    if (getParticle || HammerPunch.empty()) return;
    Image* bar = healthBar();
    if (!bar) {
        warnMissing("Game_Dailogue.HealthBar");
        return;
    }
    if (bar->fillAmount() <= kAttackCost) return;
    if (!ParticlePos) {
        warnMissing("ParticlePos");
        return;
    }
    getParticle = instantiate(HammerPunch, ParticlePos->position(), templateRotation(HammerPunch));
    if (getParticle) destroy(getParticle.get(), kGroundPunchLifetime);
}

void DinoController::disableMessage() {
    if (Game_Dailogue* hud = Game_Dailogue::instance.get()) show(hud->messageText, false);
}

void DinoController::setHitVolume(bool on) {
    if (BoxCollider* box = boxOf(Hit)) box->setEnabled(on);
}

void DinoController::setAttackButtons(bool interactable) {
    for (const CreatureKind* k : currentKinds())
        if (Button* b = ScriptHolderKind::attackButtonOf(k->kind)) b->interactable = interactable;
}

void DinoController::roar() {
    if (AudioHandler* audio = AudioHandler::instance.get()) audio->PlayRaorSound();
}

// ---------------------------------------------------------------- flight and death

void DinoController::ForceFly() {
    if (dead_) return;
    if (RigidBody* rb = body_.get()) rb->useGravity = false;
    flying_ = true;
}

void DinoController::Die() {
    if (dead_) return;
    dead_ = true;
    flying_ = climbing_ = false;
    show(fireFx, false);
    if (RigidBody* rb = body_.get()) rb->useGravity = true;
    if (Animator* a = anim_.get()) a->setTrigger("Dead");
    if (auto* input = object().getComponent<DinoInput>()) destroy(input);
    destroy(this);
    show(Controls, false);
    if (GameManager* manager = GameManager::instance.get())
        manager->OnFailAfter(kFailDelay);
    else
        warnMissing("GameManager.instance");
}

// ---------------------------------------------------------------- first-play tutorial

void DinoController::onContactBegin(Object& other) {
    if (dead_ || other.tag != "demo" || !uparrow) return;
    uparrow->object().setActive(false);
    invoke("wait", kWaitDelay);
}

void DinoController::wait() {
    const bool first = prefs::get(keys::kFirstTime) == 0;
    if (first) prefs::set(keys::kFirstTime, 1);
    for (const CreatureKind& k : creatureKinds())
        if (prefs::get(k.demoKey) == 1) show(tutorialAttackButton(k.kind), true);
    if (!first) return;
    show(hand, true);
    show(note1, false);
    show(note2, true);
    // Only the attack button is left to press.
    if (Joystick* stick = joystick ? joystick->getComponent<Joystick>() : nullptr)
        stick->setEnabled(false);
    else
        warnMissing("joystick");
}

Ref<Object>& DinoController::tutorialAttackButton(Kind kind) {
    switch (kind) {
        case Kind::Gorilla:
            return gorillaattack;
        case Kind::Snake:
            return snakeattack;
        case Kind::Dino:
            break;
    }
    return dinoattack;
}

void DinoController::setTutorialButtonInteractable(Kind kind, bool interactable) {
    const Ref<Object>& o = tutorialAttackButton(kind);
    if (Button* b = o ? o->getComponent<Button>() : nullptr) b->interactable = interactable;
}

// ---------------------------------------------------------------- registry

void DinoController::describe(Describe<DinoController>& d) {
    d.field("m_MovingTurnSpeed", &DinoController::m_MovingTurnSpeed)
        .field("m_StationaryTurnSpeed", &DinoController::m_StationaryTurnSpeed)
        .field("m_AnimSpeedMultiplier", &DinoController::m_AnimSpeedMultiplier)
        .field("m_GroundCheckDistance", &DinoController::m_GroundCheckDistance)
        .field("MaxSpeed", &DinoController::MaxSpeed)
        .field("GroundLayer", &DinoController::GroundLayer)
        .field("climbSpeed", &DinoController::climbSpeed)
        .field("m_IsGrounded", &DinoController::m_IsGrounded)
        .field("m_GroundNormal", &DinoController::m_GroundNormal)
        .field("m_TurnAmount", &DinoController::m_TurnAmount)
        .field("m_ForwardAmount", &DinoController::m_ForwardAmount)
        .field("fire", &DinoController::fire)
        .field("upButton", &DinoController::upButton)
        .field("Hit", &DinoController::Hit)
        .field("Delay", &DinoController::Delay)
        .field("Fire", &DinoController::Fire)
        .field("point", &DinoController::point)
        .field("AttackingEffect", &DinoController::AttackingEffect)
        .field("HammerPunch", &DinoController::HammerPunch)
        .field("ParticlePos", &DinoController::ParticlePos)
        .field("getParticle", &DinoController::getParticle)
        .field("fireFx", &DinoController::fireFx)
        .field("Controls", &DinoController::Controls)
        .field("uparrow", &DinoController::uparrow)
        .field("hand", &DinoController::hand)
        .field("handanimation", &DinoController::handanimation)
        .field("note1", &DinoController::note1)
        .field("note2", &DinoController::note2)
        .field("rightarrow", &DinoController::rightarrow)
        .field("guid", &DinoController::guid)
        .field("joystick", &DinoController::joystick)
        .field("dinoattack", &DinoController::dinoattack)
        .field("gorillaattack", &DinoController::gorillaattack)
        .field("snakeattack", &DinoController::snakeattack)
        .op("AttackSimple", &DinoController::AttackSimple)
        .op("Atack", &DinoController::Atack)
        .op("Atack2", &DinoController::Atack2)
        .op("ForceFly", &DinoController::ForceFly)
        .op("Die", &DinoController::Die)
        .op("disableMessage", &DinoController::disableMessage)
        .op("DinoHitCollider", &DinoController::DinoHitCollider)
        .op("Apply_Explosion_Force", &DinoController::Apply_Explosion_Force)
        .op("wait", &DinoController::wait)
        .staticField("instance", &DinoController::instance);
}

}  // namespace colossal
