/*
 * Counts how long a body has stayed slow and makes it kinematic after a quarter second; a single
 * fast frame restarts the count.
 */
#include "city/Settle.h"

#include "platform/physics/RigidBody.h"

namespace colossal {

bool Settle::rested(const RigidBody& body, float speed, float dt, float& still) {
    const bool slow = body.velocity().length() < speed && body.angularVelocity().length() < 1;
    still = slow ? still + dt : 0;
    return still >= 0.25f;
}

void Settle::update() {
    if (!body_) body_ = object().getComponent<RigidBody>();  // the first, or the next fall's
    RigidBody* body = body_.get();
    if (!body) {
        destroy(this);
        return;
    }
    if (body->isKinematic) {
        // Already held: clearing the count makes a body released later stay slow for a full
        // quarter second again.
        still_ = 0;
        return;
    }
    if (rested(*body, speed, time().deltaTime, still_)) body->isKinematic = true;
}

}  // namespace colossal
