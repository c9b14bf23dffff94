/*
 * Holds a rigid body's settings and pending requests, and forwards to PhysicsSystem while a
 * physics body exists. Enabling attaches the component to the current physics system, if there is
 * one, and disabling detaches it. Velocities go straight to the body when body_ is set, whereas
 * forces and moves are only recorded in fields for the next step. Constraints are stored as bits
 * but exposed to data as names.
 */
#include "platform/physics/RigidBody.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace colossal {
namespace {
// Order matters: constraintNames walks this backwards, so groups must stay after the single axes
// they cover.
const std::pair<const char*, uint32_t> kConstraintNames[] = {
    {"FreezePositionX", RigidBody::FreezePositionX},
    {"FreezePositionY", RigidBody::FreezePositionY},
    {"FreezePositionZ", RigidBody::FreezePositionZ},
    {"FreezeRotationX", RigidBody::FreezeRotationX},
    {"FreezeRotationY", RigidBody::FreezeRotationY},
    {"FreezeRotationZ", RigidBody::FreezeRotationZ},
    {"FreezePosition", RigidBody::FreezePosition},
    {"FreezeRotation", RigidBody::FreezeRotation},
    {"FreezeAll", RigidBody::FreezeAll},
};
}  // namespace

void RigidBody::onEnable() {
    if (auto* p = PhysicsSystem::current()) p->attach(*this);
}

void RigidBody::onDisable() {
    if (auto* p = PhysicsSystem::current()) p->detach(*this);
}

Vec3 RigidBody::velocity() const { return body_ ? PhysicsSystem::velocityOf(*body_) : velocity_; }

// The value is stored even without a body, so a velocity set early is not lost and velocity() can
// return it.
void RigidBody::setVelocity(Vec3 v) {
    velocity_ = v;
    if (body_) PhysicsSystem::setVelocityOf(*body_, v);
}

Vec3 RigidBody::angularVelocity() const {
    return body_ ? PhysicsSystem::angularVelocityOf(*body_) : angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (body_) PhysicsSystem::setAngularVelocityOf(*body_, w);
}

// Calls add up until the step: Force and Acceleration gather as force, the other two as a change
// of velocity. With mass 2, an Acceleration of 3 adds a force of 6 and an Impulse of 10 adds a
// velocity of 5. A mass of zero or less counts as 1, which avoids dividing by zero.
void RigidBody::addForce(Vec3 f, ForceMode mode) {
    const float m = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            force_ += f * m;
            break;
        case ForceMode::Impulse:
            velocityChange_ += f / m;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += f;
            break;
    }
}

// Records the target only, so a second call before the step replaces the first.
void RigidBody::movePosition(Vec3 p) {
    moveToPosition_ = true;
    targetPosition_ = p;
}

void RigidBody::moveRotation(Quat q) {
    moveToRotation_ = true;
    targetRotation_ = q.normalized();
}

Vec3 RigidBody::position() const {
    return body_ ? PhysicsSystem::positionOf(*body_) : transform().position();
}

// Each match clears its bits, so an axis covered by a group is not named again. Bits 15 give
// FreezeRotationX and FreezePosition. FreezeAll is never written: all six bits come out as
// FreezePosition and FreezeRotation.
std::vector<std::string> RigidBody::constraintNames() const {
    std::vector<std::string> out;
    uint32_t left = constraints;
    // Whole groups read as one name, as data writes them.
    for (auto it = std::rbegin(kConstraintNames); it != std::rend(kConstraintNames); ++it)
        if ((left & it->second) == it->second && it->second != FreezeAll) {
            out.insert(out.begin(), it->first);
            left &= ~it->second;
        }
    return out;
}

void RigidBody::setConstraintNames(std::vector<std::string> names) {
    // Gathered apart from the field, so an unknown name throws with the old constraints intact.
    // Repeated names do no harm, and an empty list clears every constraint.
    uint32_t bits = 0;
    for (auto& n : names) {
        bool found = false;
        for (auto& [name, bit] : kConstraintNames)
            if (n == name) {
                bits |= bit;
                found = true;
            }
        if (!found) throw DataError("unknown constraint \"" + n + "\"");
    }
    constraints = bits;
}

void RigidBody::describe(Describe<RigidBody>& d) {
    COLOSSAL_FIELDS(d, mass, isKinematic, useGravity, drag, angularDrag, friction);
    COLOSSAL_RANGE(d, 0, 1e6, mass);
    COLOSSAL_RANGE(d, 0, 1000, drag, angularDrag);
    COLOSSAL_RANGE(d, 0, 100, friction);
    // The addForce operation takes no mode, so it always acts as ForceMode::Force.
    d.property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
        .property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::setAngularVelocity)
        .property("constraints", &RigidBody::constraintNames, &RigidBody::setConstraintNames)
        .readOnly("position", &RigidBody::position)
        .op("addForce", [](RigidBody& b, Vec3 force) { b.addForce(force); })
        .op("movePosition", [](RigidBody& b, Vec3 p) { b.movePosition(p); });
}

}  // namespace colossal
