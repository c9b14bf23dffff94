#pragma once
// Rocks its object about its rest rotation while enabled: each Euler angle swings sinusoidally by up
// to `angles` degrees, one full swing every `period` seconds of game time. Disabling returns the
// object to the rest rotation, which is the rotation it had when first enabled.
#include "platform/core/Component.h"

namespace colossal {

class RotationTween : public Component {
public:
    Vec3 angles{0, 0, 3};
    float period = 0.5f;

    void onEnable() override;
    void onDisable() override;
    // Called by the tween facility each frame while enabled.
    void advance(float dt);
    static void describe(Describe<RotationTween>& d) {
        COLOSSAL_FIELDS(d, angles, period);
        COLOSSAL_RANGE(d, 0, 3600, period);
    }

private:
    Quat rest_;
    bool restCaptured_ = false;
    double phase_ = 0;  // game time since this enabling
};

}  // namespace colossal
