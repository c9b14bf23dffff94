/*
 * Turns the scene's operations and the engine's callbacks into calls on the creature's parts, with
 * later steps scheduled by name through invoke. An attack starts at once and ends when
 * DinoHitCollider comes due after `attacks.Delay`; in Challenge mode it also switches buttons off,
 * tells the tutorial and must be paid for. `dead_` gates movement, attacks, flight and the demo
 * contact, so those calls do nothing after Die.
 */
#include "creature/DinoController.h"

#include "creature/DinoInput.h"
#include "level/GameManager.h"
#include "level/LevelContext.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {

constexpr float kGroundPunchDelay = 1;
constexpr float kWaitDelay = 1.5f;
constexpr float kFailDelay = 5;

}  // namespace

void DinoController::start() {
    instance = this;
    LevelContext::current().creature = &object();
    movement.start();
}

void DinoController::fixedUpdate() { movement.fixedUpdate(); }

void DinoController::Move(Vec3 move, bool jump) {
    if (!dead_) movement.move(move, jump);
}

// ---------------------------------------------------------------- attacks

void DinoController::AttackSimple() {
    if (dead_) return;
    if (prefs::get(keys::kChallengeMode) != 1) {
        attacks.strike(movement.animator(), "Attack1");
        attacks.roar();
        invoke("DinoHitCollider", attacks.Delay);
        attacks.setButtons(false);
        return;
    }

    // Scheduled before payment is tried, so an attack that can't be paid also reaches
    // DinoHitCollider, which hides the energy notice.
    invoke("DinoHitCollider", attacks.Delay);
    for (const CreatureKind* k : currentKinds()) {
        if (k->kind == Kind::Gorilla) invoke("Apply_Explosion_Force", kGroundPunchDelay);
        attacks.setButton(k->kind, false);
        tutorial.attacked(k->kind);
    }
    Image* bar = energy.bar();
    // Strike and roar wait for a successful payment; a missing bar counts as unpaid.
    if (bar && energy.pay(*bar)) {
        attacks.strike(movement.animator(), "Attack1");
        attacks.roar();
    }
}

void DinoController::Atack() { fireAttack("Attack"); }
void DinoController::Atack2() { fireAttack("Attack2"); }

void DinoController::fireAttack(const char* trigger) {
    if (dead_) return;
    // Both fire attacks take this path whatever the mode: no energy bar is consulted here, and the
    // same DinoHitCollider ends them.
    attacks.breathe(movement.animator(), trigger);
    invoke("DinoHitCollider", attacks.Delay);
}

void DinoController::DinoHitCollider() {
    energy.showNotice(false);
    attacks.end();
}

void DinoController::Apply_Explosion_Force() {
    if (!attacks.punchReady()) return;
    // The attack has already paid: the punch shows only when energy is left after it.
    Image* bar = energy.bar();
    if (bar && CreatureEnergy::canPay(*bar)) attacks.punch();
}

void DinoController::disableMessage() { energy.showNotice(false); }

// ---------------------------------------------------------------- flight and death

void DinoController::ForceFly() {
    if (!dead_) movement.takeOff();
}

void DinoController::Land() {
    if (!dead_) movement.land();
}

void DinoController::Die() {
    if (dead_) return;
    // Set before the steps below, so a second Die can't repeat the trigger or the fail countdown.
    dead_ = true;
    if (Object* fx = fireFx.get()) fx->setActive(false);
    movement.fall();
    if (Animator* a = movement.animator()) a->setTrigger("Dead");
    if (auto* input = object().getComponent<DinoInput>()) destroy(input);
    destroy(this);
    if (Object* controls = Controls.get()) controls->setActive(false);
    // The manager gets the delay to count down, since this component is on its way out and can't
    // run a later step itself.
    if (GameManager* manager = GameManager::instance.get()) manager->OnFailAfter(kFailDelay);
}

// ---------------------------------------------------------------- first-play tutorial

void DinoController::onContactBegin(Object& other) {
    if (!dead_ && tutorial.reachedDemo(other)) invoke("wait", kWaitDelay);
}

void DinoController::wait() { tutorial.promptAttack(); }

// ---------------------------------------------------------------- registry

void DinoController::describe(Describe<DinoController>& d) {
    d.part(&DinoController::movement).part(&DinoController::attacks);
    COLOSSAL_FIELDS(d, fireFx, Controls);
    COLOSSAL_OPTIONAL(d, Controls);
    d.part(&DinoController::tutorial);
    // The names given to invoke in this file are all listed here; keep both in step when renaming.
    COLOSSAL_OPS(d, AttackSimple, Atack, Atack2, ForceFly, Land, Die, disableMessage, DinoHitCollider,
                 Apply_Explosion_Force, wait);
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
