#pragma once
// Easing curves for value tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
#include <string>

namespace colossal {

enum class Ease { linear, easeOutElastic };

float evaluate(Ease ease, float t);
// "linear", "easeOutElastic"; an unknown name warns once and falls back to linear.
Ease easeByName(const std::string& name);

}  // namespace colossal
