#pragma once
// How destruction looks and sounds, for the props, buildings and mission targets: damage that shows
// on every head hit, a collapse into pieces (from the debris pool) under dust and smoke, and what a
// knocked-over prop throws (glass, sparks, splinters), for a tree or pole the stump it leaves, and
// for a car the paint of its wreck.
// One on the level's effects object; the props' own handlers call it after their rules have run, and
// none of it changes a rule.
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Prop;

class DestructionFx : public Component {
public:
    static inline Ref<DestructionFx> instance;

    Template HitDust, RubbleSmoke, Flash, Glass, Sparks, Splinters, Stump;

    // A head hit that does not bring the building down (`hit` counts from 1).
    void buildingHit(Object& building, const Object& head, int hit);
    // The building comes down: it breaks into pieces that settle in a heap under dust and smoke.
    void buildingCollapse(Object& building);
    // A radiation target goes up: a flash, a strong shake, pieces and the explosion's sound.
    void targetDestroyed(Object& target);
    // A prop knocked over by `by`; `replacement` is the wreck or cylinder that took its place, if any.
    void propKnocked(Prop& prop, const Object& by, Object* replacement);

    void awake() override { instance = this; }
    void onDestroy() override;
    static void describe(Describe<DestructionFx>& d);

private:
    Object* spawn(const Template& t, Vec3 at, float scale = 1);
    void stump(const Object& prop);
    void paintWreck(const Object& car, Object& wreck);
};

}  // namespace colossal
