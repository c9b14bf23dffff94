/*
 * Swings an object about its rest rotation, registering with the tween facility while enabled so
 * that it calls advance.
 */
#include "platform/tween/RotationTween.h"

#include <cmath>

#include "platform/tween/TweenSystem.h"

namespace colossal {

void RotationTween::onEnable() {
    if (!restCaptured_) {
        rest_ = transform().localRotation();
        restCaptured_ = true;
    }
    phase_ = 0;
    if (TweenSystem* s = TweenSystem::find()) s->addRocker(*this);
}

void RotationTween::onDisable() {
    if (TweenSystem* s = TweenSystem::find()) s->removeRocker(*this);
    transform().setLocalRotation(rest_);
}

void RotationTween::advance(float dt) {
    if (period <= 0) return;
    phase_ += dt;
    const float swing = static_cast<float>(std::sin(2 * kPi * phase_ / period));
    // Built from rest_ each time, not from the current rotation, so errors do not pile up from
    // frame to frame.
    transform().setLocalRotation(rest_ * Quat::euler(angles * swing));
}

}  // namespace colossal
