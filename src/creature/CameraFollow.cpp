/*
 * Takes the x and z offset from the target once in start, then eases towards it on each update.
 */
#include "creature/CameraFollow.h"

namespace colossal {

void CameraFollow::start() {
    Transform* t = target.get();
    if (!t) return;
    const Vec3 own = transform().position(), other = t->position();
    XOffset = own.x - other.x;
    ZOffset = own.z - other.z;
}

void CameraFollow::update() {
    Transform* t = target.get();
    if (!t) return;
    const Vec3 current = transform().position();
    const Vec3 wanted{t->position().x + XOffset, current.y, t->position().z + ZOffset};
    // A 0.01 s frame closes 20% of the gap; from 0.05 s the clamp prevents overshooting.
    transform().setPosition(lerp(current, wanted, clamp01(20 * time().deltaTime)));
}

}  // namespace colossal
