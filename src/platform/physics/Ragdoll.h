#pragma once
// The switch that makes a person's model go limp. Setting `ragdolled` stops the model's animation
// (every Animator on the object and below it is disabled) and lets the model fall:
//
// - With physics: when the engine has a "RigidBody" type and the object (or a child) carries a solid
//   collider, a RigidBody is added to the object (unless it has one) and to each listed limb that has
//   a collider of its own; bodies are made dynamic with gravity and the object is given a small spin
//   about its right axis so that it topples forwards rather than balancing on its feet.
// - Without: a model with no collider would fall through the ground under physics, so it falls by
//   itself instead, turning 90 degrees about its right axis over 0.5 s of game time, accelerating as it
//   goes, and lies on its front. The pivot is the object's origin: models stand with their origin at
//   their feet.
//
// The physics types are looked up by name at run time; this file needs none of them to build.
// Clearing `ragdolled` stands the model up again: the animators it stopped run again, the bodies it
// added go and the object takes back the rotation it had.
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Ragdoll : public Component {
public:
    std::vector<Ref<Object>> limbs;

    bool ragdolled() const { return wanted_; }
    void setRagdolled(bool on);
    // True when the last fall was left to the physics world.
    bool usesPhysics() const { return usesPhysics_; }

    void start() override;
    void update() override;
    static void describe(Describe<Ragdoll>& d) {
        d.property("ragdolled", &Ragdoll::ragdolled, &Ragdoll::setRagdolled);
        COLOSSAL_FIELDS(d, limbs);
        d.readOnly("usesPhysics", &Ragdoll::usesPhysics);
    }

private:
    void goLimp();
    void standUp();

    bool wanted_ = false;
    bool limp_ = false;
    bool usesPhysics_ = false;
    bool falling_ = false;  // the fall without physics is under way
    float fallTime_ = 0;
    Quat rest_;
    Vec3 axis_;
    std::vector<Ref<Component>> stoppedAnimators_;
    std::vector<Ref<Component>> addedBodies_;
};

}  // namespace colossal
