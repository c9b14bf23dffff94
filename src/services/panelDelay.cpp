#include "services/panelDelay.h"

namespace colossal {

void panelDelay::onEnable() {
    check = false;
    if (Bar) Bar->setFillAmount(0);
}

void panelDelay::update() {
    if (!Bar) return;
    const float dt = time().deltaTime;
    // Game time: a paused game (scale 0) holds the bar; dt 0 also keeps 1/0 out of the sum.
    if (!check && Bar->fillAmount() < 1 && dt > 0)
        Bar->setFillAmount(Bar->fillAmount() + (1 / TimeDelay) * dt);
    if (Bar->fillAmount() >= 1) {
        object().setActive(false);
        check = true;
    }
}

}  // namespace colossal
