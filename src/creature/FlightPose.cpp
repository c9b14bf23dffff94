/*
 * Picks a target pitch and roll each frame from the controller's flight state and eases the pivot
 * towards it. Grounded, not flying or without a controller, the target stays zero, which brings
 * the body upright.
 */
#include "creature/FlightPose.h"

#include <algorithm>
#include <cmath>

#include "creature/DinoController.h"
#include "platform/physics/RigidBody.h"

namespace colossal {

void FlightPose::start() {
    controller_ = object().getComponent<DinoController>();
    body_ = object().getComponent<RigidBody>();
}

void FlightPose::lateUpdate() {
    float pitch = 0, roll = 0;
    // After death the controller is gone and the body comes upright for its fall.
    if (DinoController* c = controller_.get()) {
        const CreatureMovement& m = c->movement;
        if (m.flying() && !m.m_IsGrounded) {
            // Rising at 3 with climbSpeed 6 gives 0.5, so pitch is 10 - 0.5 * 12 = 4 degrees.
            const float climb = body_ && m.climbSpeed > 0 ? body_->velocity().y / m.climbSpeed : 0;
            constexpr float kQuarterTurn = 1.5707964f;  // radians: a turn request at a right angle
            pitch = lean - std::clamp(climb, -1.0f, 1.0f) * climbPitch;
            roll = -std::clamp(m.m_TurnAmount / kQuarterTurn, -1.0f, 1.0f) * bank;
        }
    }
    const float dt = time().deltaTime;
    // Eases alike at any frame rate: 0.3 s closes about 63% of the gap; a settleTime of 0 snaps.
    const float k = settleTime > 0 ? 1 - std::exp(-dt / settleTime) : 1;
    pitch_ += (pitch - pitch_) * k;
    roll_ += (roll - roll_) * k;
    if (Transform* t = pivot.get()) t->setLocalRotation(Quat::euler({pitch_, 0, roll_}));
}

void FlightPose::describe(Describe<FlightPose>& d) {
    COLOSSAL_FIELDS(d, pivot, lean, bank, climbPitch, settleTime);
    d.readOnly("pitch", &FlightPose::pitch).readOnly("roll", &FlightPose::roll);
}

}  // namespace colossal
