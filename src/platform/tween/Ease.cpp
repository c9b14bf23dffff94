/*
 * Turns linear progress into eased progress and finds a curve by its name, with linear as the
 * answer when nothing else matches.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace colossal {

float evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    // At t = 1 the elastic formula alone gives about 1.0005, so the end is answered exactly here.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::easeOutElastic: {
            // A decaying sine with a 0.3 period: overshoots the target, then settles on it.
            constexpr float kPeriod = 0.3f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t - kPeriod / 4) * (2 * kPi) / kPeriod) + 1;
        }
    }
    return t;
}

Ease easeByName(const std::string& name) {
    if (name == "linear") return Ease::linear;
    if (name == "easeOutElastic") return Ease::easeOutElastic;
    Log::warnOnce("ease:" + name, "unknown easing \"" + name + "\"; using linear");
    return Ease::linear;
}

}  // namespace colossal
