/*
 * Turns contacts with a building into a shake or a collapse, using AttackingHit as the state
 * between them. onContactBegin() ignores other objects unless they are tagged "Ground" or "Head".
 * A head contact raises the count, makes sure there is a rigid body, then calls BuildingRotation()
 * or collapse(), and the effects follow if a DestructionFx exists. Delayed steps are named as
 * strings to invoke(), and describe() lists those same names.
 */
#include "city/Building.h"

#include <string>

#include "city/DestructionFx.h"
#include "city/FloatingPoint.h"
#include "level/Game_Dailogue.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/RotationTween.h"
#include "platform/ui/Text.h"
#include "services/AudioHandler.h"
#include "state/Globalscript.h"

namespace colossal {

void Building::onContactBegin(Object& other) {
    if (other.tag == "Ground") {
        if (object().getComponent<RigidBody>()) invoke("removeRigidbody", 3);
        return;
    }
    if (other.tag != "Head") return;
    AttackingHit = saturatingAdd(AttackingHit, 1);
    if (!object().getComponent<RigidBody>()) {
        // Kinematic: it stands where it is until the third hit lets physics take it.
        object().addComponent<RigidBody>()->isKinematic = true;
    }
    // Equality matters here: a fourth contact before the object is gone shakes it again instead of
    // paying Score a second time.
    if (AttackingHit == 3)
        collapse();
    else
        BuildingRotation();
    // The look of it: damage on the first two hits, the fall into pieces on the third.
    if (DestructionFx* fx = DestructionFx::instance.get()) {
        if (AttackingHit == 3)
            fx->buildingCollapse(object());
        else if (AttackingHit < 3)
            fx->buildingHit(object(), other, AttackingHit);
    }
}

void Building::collapse() {
    // This is the tween the shake uses, but no OFFRotation is queued here, so the collapse itself
    // sets no end to the turning.
    if (auto* tween = object().getComponent<RotationTween>()) tween->setEnabled(true);
    if (auto* body = object().getComponent<RigidBody>()) body->isKinematic = false;
    // Without its collider it sinks through the ground as it falls.
    if (auto* collider = object().getComponent<MeshCollider>()) collider->setEnabled(false);
    Object* blast = nullptr;
    if (!BuildingExplosionEffect.empty())
        blast = instantiate(BuildingExplosionEffect, transform().position(), transform().rotation());

    using G = Globalscript;
    if (G::points >= G::totalPoints) G::points = G::totalPoints;
    if (Game_Dailogue* hud = Game_Dailogue::instance.get()) {
        if (hud->dialogue.pointsText)
            hud->dialogue.pointsText->text =
                std::to_string(G::points) + " / " + std::to_string(G::totalPoints);
    }
    payPoints(Score);

    if (blast) destroy(blast, 3);
    destroy(&object(), 3);
    if (AudioHandler* audio = AudioHandler::instance.get()) audio->play(LevelSound::House);
}

void Building::BuildingRotation() {
    if (auto* tween = object().getComponent<RotationTween>()) tween->setEnabled(true);
    invoke("OFFRotation", 1);
}

void Building::OFFRotation() {
    if (auto* tween = object().getComponent<RotationTween>()) tween->setEnabled(false);
}

void Building::removeRigidbody() {
    // The body is looked up again because three seconds have passed since the landing that queued
    // this.
    if (auto* body = object().getComponent<RigidBody>()) destroy(body);
}

}  // namespace colossal
