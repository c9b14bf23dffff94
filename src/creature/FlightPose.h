#pragma once
// The creature's body in flight: once it has taken off and left the ground it leans forward, banks
// into its turns and lifts its nose while it climbs (dips it while it sinks); on the ground it stands
// upright again. It turns a pivot inside the model at mid-height, which no clip moves, so the body
// turns about its middle while the clips move the limbs.
#include "platform/core/Component.h"

namespace colossal {

class RigidBody;
class DinoController;

class FlightPose : public Component {
public:
    Ref<Transform> pivot;
    float lean = 10;          // degrees forward in level flight
    float bank = 25;          // degrees of roll in a full turn
    float climbPitch = 12;    // degrees nose up at climb speed
    float settleTime = 0.3f;  // seconds to settle into a new pose

    float pitch() const { return pitch_; }
    float roll() const { return roll_; }

    void start() override;
    void lateUpdate() override;
    static void describe(Describe<FlightPose>& d);

private:
    Ref<DinoController> controller_;
    Ref<RigidBody> body_;
    float pitch_ = 0, roll_ = 0;
};

}  // namespace colossal
