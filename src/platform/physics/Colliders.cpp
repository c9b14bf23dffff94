/*
 * Ties collider components to the physics world and exposes their settings through describe.
 * Enabling a collider attaches it to the current PhysicsSystem, which gives it a record (rec_);
 * disabling it drops that record. Setters store the new value first, then call shapeChanged,
 * because the rebuild reads the values back from the component.
 */
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/MeshData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace colossal {

// ---------------------------------------------------------------- Collider

Collider::~Collider() = default;

void Collider::onEnable() {
    if (auto* p = PhysicsSystem::current()) p->attach(*this);
}

void Collider::onDisable() {
    if (auto* p = PhysicsSystem::current()) p->detach(*this);
}

void Collider::shapeChanged() {
    // Without a record the collider is not attached: storing the value is enough, since attaching
    // reads it afresh.
    if (!rec_) return;
    if (auto* p = PhysicsSystem::current()) p->reshape(*this);
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void Collider::setTrigger(bool t) {
    // A reshape takes the collider out of its body and rebuilds that body, so an unchanged value
    // returns early.
    if (trigger_ == t) return;
    trigger_ = t;
    shapeChanged();
}

RigidBody* Collider::attachedRigidBody() const {
    // Once attached, the physics record answers, and null there means static. Before that, the
    // search starts at the collider's own object and climbs, so the nearest body wins.
    if (rec_) return PhysicsSystem::bodyOf(*this);
    for (Object* o = &object(); o && !o->isSceneRoot(); o = o->parent())
        if (auto* rb = o->getComponent<RigidBody>()) return rb;
    return nullptr;
}

Ref<RigidBody> Collider::attachedRigidBodyRef() const { return attachedRigidBody(); }

void Collider::describe(Describe<Collider>& d) {
    d.property("center", &Collider::center, &Collider::setCenter)
        .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .field("stepHeight", &Collider::stepHeight)
        .readOnly("attachedRigidBody", &Collider::attachedRigidBodyRef);
}

// ---------------------------------------------------------------- shapes

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.base<Collider>()
        .property("size", &BoxCollider::size, &BoxCollider::setSize)
        .range(Range{0, 1000}, {"size"});
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.base<Collider>()
        .property("radius", &SphereCollider::radius, &SphereCollider::setRadius)
        .range(Range{0, 1000}, {"radius"});
}

void CapsuleCollider::setDirection(int axis) {
    // Checked before storing, so a rejected axis such as 3 leaves the old direction and shape in
    // place.
    if (axis < 0 || axis > 2) throw DataError("direction is 0 (X), 1 (Y) or 2 (Z)");
    setShape(&ColliderShape::direction, axis);
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.base<Collider>()
        .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection)
        .range(Range{0, 1000}, {"radius", "height"});
}

// The collider's own mesh, else the mesh the object shows, when it shows one.
ColliderShape MeshCollider::shape() const {
    // Works on a copy: shape_.mesh stays empty, so the next rebuild looks up the shown mesh again.
    ColliderShape s = shape_;
    if (s.mesh.empty())
        if (const MeshSource* shown = object().getComponent<MeshSource>()) s.mesh = shown->meshName();
    return s;
}

void MeshCollider::describe(Describe<MeshCollider>& d) {
    d.base<Collider>()
        .property("mesh", &MeshCollider::mesh, &MeshCollider::setMesh)
        .property("convex", &MeshCollider::convex, &MeshCollider::setConvex);
}

}  // namespace colossal
