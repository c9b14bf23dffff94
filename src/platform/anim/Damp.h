#pragma once
// The damped float set of animation parameters: a critically damped spring pulling the value toward
// the target, with natural frequency w = 2 / dampTime and a velocity kept between calls.
//
// From rest toward a fixed target the remaining distance after time t is
//     (1 + w t) * exp(-w t)   of the starting distance,
// so 59% of the way is covered after one damp time, 98% after three and 99% after 3.3. Each step is
// the exact solution over dt, so ten steps of 0.01 s land where one step of 0.1 s does. The value never
// passes the target: a step that would cross it lands on it and stops.
#include <cmath>

namespace colossal {

inline float dampTowards(float current, float target, float& velocity, float dampTime, float dt) {
    if (dampTime <= 0) {
        velocity = 0;
        return target;
    }
    if (dt <= 0) return current;
    const float w = 2.0f / dampTime;
    const float x = current - target;
    const float k = std::exp(-w * dt);
    const float carried = (velocity + w * x) * dt;
    const float next = target + (x + carried) * k;
    velocity = (velocity - w * carried) * k;
    if ((x > 0 && next < target) || (x < 0 && next > target)) {
        velocity = 0;
        return target;
    }
    return next;
}

}  // namespace colossal
