#pragma once
// The creature's attacks: the attack animations, the hit volume that is on only while an attack
// lasts, the fire and ground-punch effects, the roar, and the attack button of the current kind,
// which stops accepting presses until the attack is over.
#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

class Animator;

class CreatureAttacks {
public:
    explicit CreatureAttacks(Component& owner) : owner_(owner) {}

    Ref<Object> Hit;  // the hit volume, a box collider kept disabled between attacks
    float Delay = 0;  // seconds an attack lasts
    Template Fire;
    Ref<Object> point;
    Ref<Object> AttackingEffect;
    Template HammerPunch;
    Ref<Transform> ParticlePos;
    Ref<Object> getParticle;

    // A blow: the trigger and, when there is one, the hit volume.
    void strike(Animator* anim, const char* trigger);
    // A fire attack: the trigger, the hit volume and the `Fire` effect at `point`, with a roar.
    void breathe(Animator* anim, const char* trigger);
    void roar() const;
    // The attack is over: the hit volume off and the current kind's attack button pressable again.
    void end();
    // The attack button of the selected creature of a kind, or of every current kind.
    static void setButton(Kind kind, bool interactable);
    static void setButtons(bool interactable);
    // No ground punch is alive and there is one to spawn.
    bool punchReady() const { return !getParticle && !HammerPunch.empty(); }
    // Spawns the ground punch at `ParticlePos`; it ends itself after a second.
    void punch();

    static void describe(DescribePart<CreatureAttacks>& d);

private:
    void setHitVolume(bool on);

    Component& owner_;
};

}  // namespace colossal
