/*
 * Switches an object between its animated state and a limp one. setRagdolled records the request,
 * and start applies one made before the component started. goLimp stops the animators and then
 * picks one of two falls: rigid bodies when a solid collider exists at or below the object,
 * otherwise a scripted turn that update advances. standUp undoes this from what goLimp saved: the
 * rest rotation, the stopped animators and the added bodies.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace colossal {
namespace {

constexpr float kFallSeconds = 0.5f;
constexpr float kTipSpin = 3.0f;  // radians per second about the right axis: enough to tip a person

bool solidCollider(const Object& o) {
    for (auto& c : o.components())
        if (auto* collider = dynamic_cast<const Collider*>(c.get());
            collider && c->enabled() && !collider->isTrigger())
            return true;
    return false;
}

bool solidColliderBelow(const Object& o) {
    if (solidCollider(o)) return true;
    for (auto& ch : o.children())
        if (solidColliderBelow(*ch)) return true;
    return false;
}

// Takes only enabled animators, so standing up does not switch on one that was already off before
// the fall.
void collectAnimators(Object& o, std::vector<Ref<Component>>& out) {
    for (auto& c : o.components())
        if (dynamic_cast<Animator*>(c.get()) && c->enabled()) out.emplace_back(c.get());
    for (auto& ch : o.children()) collectAnimators(*ch, out);
}

}  // namespace

void Ragdoll::setRagdolled(bool on) {
    wanted_ = on;
    if (!started()) return;  // applied when the component starts
    if (on && !limp_) goLimp();
    if (!on && limp_) standUp();
}

void Ragdoll::start() {
    if (wanted_ && !limp_) goLimp();
}

void Ragdoll::goLimp() {
    limp_ = true;
    Transform& t = transform();
    // Rotation and axis are read before anything moves, because update and standUp both work from
    // this pose.
    rest_ = t.rotation();
    axis_ = t.right();

    stoppedAnimators_.clear();
    collectAnimators(object(), stoppedAnimators_);
    for (auto& a : stoppedAnimators_) a->setEnabled(false);

    usesPhysics_ = solidColliderBelow(object());
    if (!usesPhysics_) {
        falling_ = true;
        fallTime_ = 0;
        return;
    }
    addedBodies_.clear();
    auto makeDynamic = [&](Object& o) {
        RigidBody* b = o.getComponent<RigidBody>();
        if (!b) {
            b = o.addComponent<RigidBody>();
            addedBodies_.emplace_back(b);
        }
        b->isKinematic = false;
        b->useGravity = true;
        return b;
    };
    RigidBody* main = makeDynamic(object());
    // The object itself may be listed as a limb; it is skipped because it already has its body.
    for (auto& limb : limbs)
        if (Object* l = limb.get(); l && l != &object() && solidCollider(*l)) makeDynamic(*l);
    // A body standing on its feet would stay up: tip it forwards.
    main->setAngularVelocity(axis_ * kTipSpin);
}

void Ragdoll::standUp() {
    limp_ = false;
    falling_ = false;
    for (auto& a : stoppedAnimators_)
        if (a) a->setEnabled(true);
    stoppedAnimators_.clear();
    for (auto& b : addedBodies_)
        if (b) destroy(b.get());
    addedBodies_.clear();
    transform().setRotation(rest_);
}

void Ragdoll::update() {
    if (!falling_) return;
    fallTime_ += time().deltaTime;
    const float s = std::min(1.0f, fallTime_ / kFallSeconds);
    // Like a toppling pole: slow at first, fastest as it lands.
    transform().setRotation(Quat::axisAngle(axis_, 90.0f * s * s) * rest_);
    if (s >= 1) falling_ = false;
}

}  // namespace colossal
