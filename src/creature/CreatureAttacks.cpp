/*
 * Carries out attacks on behalf of an owner component, through which it spawns effects. strike and
 * breathe open the hit volume, and end closes it and makes the buttons pressable again. Neither
 * attack disables a button or schedules end, so the caller has to do both.
 */
#include "creature/CreatureAttacks.h"

#include "level/ScriptHolderKind.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "services/AudioHandler.h"

namespace colossal {
namespace {

constexpr float kGroundPunchLifetime = 1;

// Null for a missing object as well as a missing box, so callers need only one check.
BoxCollider* boxOf(const Ref<Object>& o) { return o ? o->getComponent<BoxCollider>() : nullptr; }

// The rotation a prefab file gives its top object (identity when it sets none).
Quat templateRotation(const Template& t) {
    // punch hands instantiate a rotation, so the prefab's own is read from its document to keep
    // it.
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

void CreatureAttacks::strike(Animator* anim, const char* trigger) {
    if (anim) anim->setTrigger(trigger);
    setHitVolume(true);
}

void CreatureAttacks::breathe(Animator* anim, const char* trigger) {
    if (anim) anim->setTrigger(trigger);
    if (BoxCollider* box = boxOf(Hit)) box->setEnabled(true);
    // Without a point no flame is spawned and AttackingEffect keeps its former value; the trigger,
    // hit volume and roar do not depend on it.
    if (point) {
        AttackingEffect =
            owner_.instantiate(Fire, point->transform().position(), point->transform().rotation());
    }
    // Without a sound player the roar is left out; the attack goes on.
    roar();
}

void CreatureAttacks::roar() const {
    if (AudioHandler* audio = AudioHandler::instance.get()) audio->play(LevelSound::Roar);
}

void CreatureAttacks::end() {
    setHitVolume(false);
    setButtons(true);
}

void CreatureAttacks::setButton(Kind kind, bool interactable) {
    if (Button* b = ScriptHolderKind::attackButtonOf(kind)) b->interactable = interactable;
}

void CreatureAttacks::setButtons(bool interactable) {
    for (const CreatureKind* k : currentKinds()) setButton(k->kind, interactable);
}

void CreatureAttacks::punch() {
    if (!ParticlePos) return;
    // getParticle is what punchReady tests, so the handle must be kept while the effect lives.
    // punch does not ask punchReady itself: a second call would spawn another effect and replace
    // the handle.
    getParticle = owner_.instantiate(HammerPunch, ParticlePos->position(), templateRotation(HammerPunch));
    if (getParticle) Component::destroy(getParticle.get(), kGroundPunchLifetime);
}

void CreatureAttacks::setHitVolume(bool on) {
    if (BoxCollider* box = boxOf(Hit)) box->setEnabled(on);
}

void CreatureAttacks::describe(DescribePart<CreatureAttacks>& d) {
    COLOSSAL_FIELDS(d, Hit, Delay, Fire, point, AttackingEffect, HammerPunch, ParticlePos, getParticle);
    COLOSSAL_OPTIONAL(d, AttackingEffect, HammerPunch, ParticlePos, getParticle);
    COLOSSAL_RANGE(d, 0, 60, Delay);
}

}  // namespace colossal
