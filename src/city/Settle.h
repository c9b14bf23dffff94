#pragma once
// A knocked prop's body lies still once it has come to rest: slower than `speed` and hardly turning
// for a quarter second, it turns kinematic, where it lies, until its tidy-up takes the body (or an
// enemy drops the wall again). A fallen wall on its own rubble then costs the physics step nothing
// instead of a pile the solver works through every step. The creature never pushes props, so
// nothing a player does can tell a held prop from one lying there.
#include "platform/core/Component.h"

namespace colossal {

class RigidBody;

class Settle : public Component {
public:
    float speed = 0.4f;

    void update() override;
    static void describe(Describe<Settle>& d) {
        COLOSSAL_FIELDS(d, speed);
        COLOSSAL_RANGE(d, 0, 100, speed);
    }

    // Whether a body slower than `speed`, hardly turning, has been so for long enough; `still`
    // carries the seconds it has been slow from one call to the next.
    static bool rested(const RigidBody& body, float speed, float dt, float& still);

private:
    Ref<RigidBody> body_;
    float still_ = 0;
};

}  // namespace colossal
