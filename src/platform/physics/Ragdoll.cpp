#include "platform/physics/Ragdoll.h"

#include "platform/core/Registry.h"

namespace colossal {
namespace {

constexpr float kFallSeconds = 0.5f;
constexpr float kTipSpin = 3.0f;   // radians per second about the right axis: enough to tip a person
constexpr float kTipForce = 2.0f;  // used when the body type offers a force but no spin

bool solidCollider(const Object& o, const TypeInfo& collider) {
    for (auto& c : o.components()) {
        if (!collider.isInstance(*c) || !c->enabled()) continue;
        const FieldInfo* trigger = c->type().findField("isTrigger");
        if (!trigger || !trigger->get(*c).get<bool>()) return true;
    }
    return false;
}

bool solidColliderBelow(const Object& o, const TypeInfo& collider) {
    if (solidCollider(o, collider)) return true;
    for (auto& ch : o.children())
        if (solidColliderBelow(*ch, collider)) return true;
    return false;
}

void setField(Component& c, const char* name, const Json& value) {
    if (const FieldInfo* f = c.type().findField(name); f && f->set) f->set(c, value, nullptr);
}

void collectAnimators(Object& o, const TypeInfo& animator, std::vector<Ref<Component>>& out) {
    for (auto& c : o.components())
        if (animator.isInstance(*c) && c->enabled()) out.emplace_back(c.get());
    for (auto& ch : o.children()) collectAnimators(*ch, animator, out);
}

Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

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
    rest_ = t.rotation();
    axis_ = t.right();

    stoppedAnimators_.clear();
    if (const TypeInfo* animator = Registry::find("Animator"))
        collectAnimators(object(), *animator, stoppedAnimators_);
    for (auto& a : stoppedAnimators_) a->setEnabled(false);

    const TypeInfo* body = Registry::find("RigidBody");
    const TypeInfo* collider = Registry::find("Collider");
    usesPhysics_ = body && body->create && collider && solidColliderBelow(object(), *collider);
    if (!usesPhysics_) {
        falling_ = true;
        fallTime_ = 0;
        return;
    }
    addedBodies_.clear();
    auto makeDynamic = [&](Object& o) {
        Component* b = o.getComponent(*body);
        if (!b) {
            b = o.addComponent(*body);
            addedBodies_.emplace_back(b);
        }
        setField(*b, "isKinematic", false);
        setField(*b, "useGravity", true);
        return b;
    };
    Component* main = makeDynamic(object());
    for (auto& limb : limbs)
        if (Object* l = limb.get(); l && l != &object() && solidCollider(*l, *collider)) makeDynamic(*l);
    // A body standing on its feet would stay up: tip it forwards.
    if (const FieldInfo* spin = main->type().findField("angularVelocity"); spin && spin->set) {
        spin->set(*main, vec(axis_ * kTipSpin), nullptr);
    } else if (const OpInfo* push = main->type().findOp("addForce"); push && push->takesArg) {
        const Json force = vec(t.forward() * kTipForce);
        push->call(*main, &force);
    }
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
