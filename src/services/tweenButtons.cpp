#include "services/tweenButtons.h"

#include "platform/tween/Tween.h"

namespace colossal {

void tweenButtons::onEnable() { Tween::moveLocalY(object(), 0, 0.5f, Ease::easeOutElastic); }

void tweenButtons::onDisable() {
    // A drop cut short must not carry on after the group was put back up.
    Tween::cancel(object());
    transform().setLocalPosition({transform().localPosition().x, kStartHeight, 0});
}

}  // namespace colossal
