#include "platform/nav/PathFollower.h"

#include <cmath>

namespace colossal {

void PathFollower::update() {
    const float dt = time().deltaTime;
    if (stopped || finished_ || dt <= 0 || speed <= 0) return;
    Object* p = path.get();
    const int count = p ? static_cast<int>(p->children().size()) : 0;
    if (count == 0) return;
    if (index_ >= count) index_ = loop ? 0 : count - 1;  // the path lost points since the last frame

    Transform& t = transform();
    const Vec3 from = t.position();
    Vec3 pos = from;
    float step = speed * dt;
    // Walk the step through as many points as it reaches; a lap of coincident points ends the frame.
    for (int visited = 0; step > 0 && visited <= count; ++visited) {
        const Vec3 target = p->child(index_)->transform().position();
        const Vec3 d = target - pos;
        const float len = d.length();
        if (len > step) {
            pos += d * (step / len);
            break;
        }
        pos = target;
        step -= len;
        if (index_ + 1 < count) {
            ++index_;
        } else if (loop) {
            index_ = 0;
        } else {
            finished_ = true;
            break;
        }
    }
    t.setPosition(pos);
    face(pos - from, dt);
}

void PathFollower::face(Vec3 motion, float dt) {
    if (motion.x * motion.x + motion.z * motion.z < 1e-10f) return;  // straight up or down: keep facing
    Transform& t = transform();
    const Vec3 f = t.forward();
    const float current = std::atan2(f.x, f.z) * kRad2Deg;
    float delta = std::remainder(std::atan2(motion.x, motion.z) * kRad2Deg - current, 360.0f);
    if (turnSpeed > 0) delta = std::clamp(delta, -turnSpeed * dt, turnSpeed * dt);
    t.setRotation(Quat::euler({0, current + delta, 0}));
}

}  // namespace colossal
