/*
 * Holds the engine's time scale at slowScale while remaining_, in real seconds, is above zero.
 * Stop() starts or extends the hold, update() counts it down, and release() ends it, also when the
 * component is destroyed. Each compares the current scale with the one it expects first, so a
 * change made elsewhere is kept.
 */
#include "services/HitStop.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace colossal {

void HitStop::awake() { instance = this; }

void HitStop::onDestroy() {
    release();
    if (instance == this) instance = nullptr;
}

void HitStop::Stop(float seconds) {
    // The negated test also turns away NaN.
    if (!(seconds > 0) || !engine().rendering) return;
    const float scale = time().timeScale;
    if (remaining_ <= 0 && scale != 1) return;  // paused, slowed or already stopped by someone else
    if (remaining_ > 0 && scale != slowScale) return;
    // The longer time wins, nothing is added up: with 0.05 left, a request for 0.09 gives 0.09.
    remaining_ = std::min(maxSeconds, std::max(remaining_, seconds));
    engine().setTimeScale(slowScale);
}

void HitStop::release() {
    if (remaining_ <= 0) return;
    remaining_ = 0;
    if (time().timeScale == slowScale) engine().setTimeScale(1);
}

void HitStop::update() {
    if (remaining_ <= 0) return;
    if (time().timeScale != slowScale) {
        remaining_ = 0;  // someone else set the time: theirs holds
        return;
    }
    remaining_ -= time().unscaledDeltaTime;
    if (remaining_ <= 0) {
        remaining_ = 1;  // so that release() gives the time back
        release();
    }
}

void HitStop::describe(Describe<HitStop>& d) {
    COLOSSAL_FIELDS(d, slowScale, maxSeconds);
    COLOSSAL_RANGE(d, 0, 1, slowScale);
    COLOSSAL_RANGE(d, 0, 10, maxSeconds);
    d.readOnly("stopping", &HitStop::stopping);
    COLOSSAL_OPS(d, Stop);
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
