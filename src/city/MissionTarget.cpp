/*
 * Turns head contacts during a running mission into damage. Hits short of the limit switch the
 * rotation tween on for a second; the deciding hit goes through destroyTarget, which pays, counts,
 * updates the HUD, releases the body and schedules removal. The rule row supplies the counter and
 * the text, so that path does not ask which kind of target it serves.
 */
#include "city/MissionTarget.h"

#include <string>

#include "city/DestructionFx.h"
#include "level/Game_Dailogue.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/RotationTween.h"
#include "platform/ui/Text.h"
#include "services/AudioHandler.h"
#include "state/Globalscript.h"

namespace colossal {

namespace {

// missionTargetRule indexes these rows by the enum's value, so they must stay in TargetKind's
// order.
const MissionTargetRule kRules[] = {
    {"missionSuccess", &Globalscript::busesCount, &LevelHud::busesCountText, true},
    {"missionSuccess1", &Globalscript::buildingsCount, &LevelHud::buildingsCountText, false},
};

}  // namespace

const MissionTargetRule& missionTargetRule(TargetKind kind) { return kRules[static_cast<int>(kind)]; }

void MissionTarget::onContactBegin(Object& other) {
    if (other.tag != "Head" || !Globalscript::missionStarted) return;
    AttackingHit = saturatingAdd(AttackingHit, 1);
    // Tested for equality so that the reward is paid once: a sixth hit on the wreck takes this
    // branch and only wobbles it. The saturating count cannot wrap round and reach five again.
    if (AttackingHit != kHitsToDestroy) {
        BuildingRotation();  // also every hit after the fifth, while the wreck still stands
        if (AttackingHit < kHitsToDestroy)
            if (DestructionFx* fx = DestructionFx::instance.get())
                fx->buildingHit(object(), other, AttackingHit);
        return;
    }
    destroyTarget();
    if (DestructionFx* fx = DestructionFx::instance.get()) fx->targetDestroyed(object());
}

void MissionTarget::destroyTarget() {
    Globalscript::Score += 100;
    *rule_.counter = saturatingAdd(*rule_.counter, 1);
    Game_Dailogue* hud = Game_Dailogue::instance.get();
    if (hud) {
        if (Text* t = (hud->dialogue.*rule_.text).get()) t->text = std::to_string(*rule_.counter);
    }

    // It tumbles with what it has: a missing part is skipped (the bus is expected to have all three).
    const bool all = rule_.expectsAllParts;
    auto* tween = all ? need<RotationTween>() : object().getComponent<RotationTween>();
    auto* body = all ? need<RigidBody>() : object().getComponent<RigidBody>();
    auto* collider = all ? need<MeshCollider>() : object().getComponent<MeshCollider>();
    if (tween) tween->setEnabled(true);
    if (body) body->isKinematic = false;
    if (collider) collider->setEnabled(false);

    // Comes after the counter was raised, so a check that reads it includes this target.
    if (hud) hud->dialogue.checkSuccess();

    Object* blast = nullptr;
    if (!BuildingExplosionEffect.empty())
        blast = instantiate(BuildingExplosionEffect, transform().position(), transform().rotation());
    if (blast) destroy(blast, 3);
    // The wreck stays for three seconds after it has been counted; standing() is already false
    // during that time.
    destroy(&object(), 3);
    if (AudioHandler* audio = AudioHandler::instance.get()) audio->play(LevelSound::House);
}

void MissionTarget::BuildingRotation() {
    if (auto* tween = object().getComponent<RotationTween>()) tween->setEnabled(true);
    // The method is named by a string, so renaming OFFRotation means changing it here too.
    invoke("OFFRotation", 1);
}

void MissionTarget::OFFRotation() {
    if (auto* tween = object().getComponent<RotationTween>()) tween->setEnabled(false);
}

}  // namespace colossal
