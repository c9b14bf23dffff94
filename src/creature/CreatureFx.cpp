/*
 * Plays the dust, sound and shake of steps and attacks, and starts the lift of a meal. An attack
 * is an index into parallel lists, looked up through entry, so a list that is too short leaves out
 * only its own effect. Offsets are scaled by the creature's x scale, so they grow with it.
 */
#include "creature/CreatureFx.h"

#include <algorithm>

#include "creature/DinoController.h"
#include "creature/MealLift.h"
#include "services/Impact.h"

namespace colossal {
namespace {

template <class T>
const T* entry(const std::vector<T>& list, int i) {
    // The sign is tested before the cast to size_t, which would turn a negative index into a huge
    // one.
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

bool CreatureFx::onGround() const {
    const DinoController* c = object().getComponent<DinoController>();
    // An object without a DinoController counts as grounded, so its steps and blows are still
    // felt.
    return !c || c->movement.m_IsGrounded;
}

void CreatureFx::Footstep() {
    if (!onGround()) return;
    const Transform& t = transform();
    // Flipped before use, so the first step is a left one; a step dropped in the air does not
    // change feet.
    leftFoot_ = !leftFoot_;
    // A footSpread of 0.4 at scale 2 puts each foot 0.8 from the middle.
    const Vec3 foot = t.position() + t.right() * (footSpread * t.lossyScale().x * (leftFoot_ ? -1.0f : 1.0f));
    if (!StepDust.empty()) instantiate(StepDust, foot, t.rotation());
    impact::sound(stepClip, foot, stepVolume);
    if (stepShake > 0) impact::felt(foot, stepShake, false);
}

Vec3 CreatureFx::attackPoint(int attack) const {
    const Vec3* local = entry(AttackOffsets, attack);
    const Transform& t = transform();
    // Scaled, then turned, then moved: an offset of 2 along z at scale 3 lands 6 along the
    // creature's own z axis. Without an offset the blow lands at the creature's position.
    return local ? t.position() + t.rotation() * (*local * t.lossyScale().x) : t.position();
}

void CreatureFx::AttackWhoosh(int attack) {
    if (const std::string* clip = entry(AttackWhooshClips, attack)) impact::sound(*clip, attackPoint(attack));
}

void CreatureFx::AttackImpact(int attack) {
    const Vec3 at = attackPoint(attack);
    const Transform& t = transform();
    if (const Template* fx = entry(AttackEffects, attack); fx && !fx->empty()) {
        // Sets the effect's scale to the creature's, in place of the one it was spawned with.
        if (Object* o = instantiate(*fx, at, t.rotation())) o->transform().setLocalScale(t.lossyScale());
    }
    if (const std::string* clip = entry(AttackImpactClips, attack)) impact::sound(*clip, at);
    const float* strength = entry(AttackStrength, attack);
    // A blow into the ground is felt whether or not it hits anything; what it hits adds its own.
    if (strength && onGround()) impact::felt(at, *strength, false);
}

void CreatureFx::Meal(Object& victim) {
    Transform* m = mouth.get();
    if (!m) return;
    if (MealLift* lift = MealLift::lift(victim, *m)) {
        lift->ChompEffect = ChompEffect;
        lift->chompClip = chompClip;
        // The mouth's height counts as at least 1, so a low mouth cannot shrink the reach to
        // nothing: with mealReach 0.5, a height of 3 gives 1.5 and a height of 0.4 gives 0.5.
        lift->reach = std::max(1.0f, m->position().y - transform().position().y) * mealReach;
    }
}

void CreatureFx::describe(Describe<CreatureFx>& d) {
    COLOSSAL_FIELDS(d, stepClip, stepVolume, stepShake, StepDust, footSpread, AttackEffects,
                    AttackWhooshClips, AttackImpactClips, AttackStrength, AttackOffsets, mouth, ChompEffect,
                    chompClip, mealReach);
    COLOSSAL_SOUND_CLIPS(d, stepClip, AttackWhooshClips, AttackImpactClips, chompClip);
    COLOSSAL_RANGE(d, 0, 1, stepVolume);
    COLOSSAL_RANGE(d, 0, 10, stepShake, AttackStrength);
    COLOSSAL_RANGE(d, 0, 100, footSpread, mealReach);
    COLOSSAL_OPS(d, Footstep, AttackWhoosh, AttackImpact);
}

}  // namespace colossal
